/*
 * Switches the two warning objects and lays both out again after each switch, so the layout
 * follows from their active flags alone and no separate state has to be kept in step.
 */
#include "game/presentation/PlayerPortalTextWarningsController.h"

#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Stretches the warning's rectangle between two heights of its parent (fractions, 0 at the bottom).
void Fill(engine::SceneObject* o, float bottom, float top) {
    engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = {0, bottom};
    rt->anchorMax = {1, top};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }

}  // namespace

void PlayerPortalTextWarningsController::Set(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (!o) return;
    o->SetActive(on);
    Arrange();
}

void PlayerPortalTextWarningsController::Arrange() {
    // With both shown, the space warning gets heights 0.5 to 1 and the energy warning 0 to 0.5;
    // otherwise each rectangle spans 0 to 1.
    const bool both = Shown(notEnoughSpaceText) && Shown(notEnoughEnergyText);
    Fill(notEnoughSpaceText.get(), both ? 0.5f : 0, 1);
    Fill(notEnoughEnergyText.get(), 0, both ? 0.5f : 1);
}

}  // namespace game
