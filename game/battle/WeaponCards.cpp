/*
 * Builds the weapon cards from the board and moves their strip in and out of view. The first frame
 * subscribes to the context's events and lowers the strip by its own height; SetCards raises it by
 * that height and HideCards lowers it again. The slides are relative, so each relies on the
 * position the previous step left.
 */
#include "game/battle/WeaponCards.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "game/battle/WeaponPanel.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"

namespace game {

namespace {
// The rectangle's height in canvas units, whatever its anchors.
float Height(const engine::RectTransform& r) {
    // Dividing screen pixels by the canvas scale gives the units of anchoredPosition: 300 pixels
    // at scale 1.5 are 200 units. A scale of zero falls back to pixels instead of dividing by it.
    const float k = r.CanvasScale();
    return k > 0 ? r.ScreenRect().height / k : r.ScreenRect().height;
}
}  // namespace

void WeaponCards::OnFirstFrame() {
    if (deps) {
        deps->onStartPressed.Add(this, &WeaponCards::SetCards);
        deps->onGameEnd.Add(this, &WeaponCards::HideCards);
    }
    // Authored along the bottom edge, it waits just out of view.
    if (engine::RectTransform* strip = cards.get()) strip->anchoredPosition.y -= Height(*strip);
}

void WeaponCards::OnDestroy() {
    if (!deps) return;
    deps->onStartPressed.Remove(this, &WeaponCards::SetCards);
    deps->onGameEnd.Remove(this, &WeaponCards::HideCards);
}

void WeaponCards::Slide(float by) {
    engine::RectTransform* strip = cards.get();
    if (!strip) return;
    engine::Tween::AnchorPosY(*strip, strip->anchoredPosition.y + by, kSlideTime);
}

void WeaponCards::SetCards() {
    FieldController* field = deps ? deps->fields.Find(MergeableType::weapon) : nullptr;
    engine::Camera* cam = world().MainCamera();
    engine::RectTransform* parent = cardsParent.get();
    // A missing camera does not stop the cards from being made.
    if (!field || !parent || !cardTemplate) return;
    int made = 0;
    for (auto& ref : field->cells) {
        CellController* cell = ref.get();
        if (!cell || !cell->occupied()) continue;
        auto* piece = dynamic_cast<WeaponMergeable*>(cell->mergeable());
        if (!piece) continue;
        engine::SceneObject& card = world().Instantiate(cardTemplate, &parent->object());
        card.SetName("Card " + std::to_string(made++));
        if (WeaponPanel* panel = card.GetComponent<WeaponPanel>()) {
            panel->Init(piece, canvas.get(), cam, scrollRect.get());
            madeCards_.push_back(panel);
        }
        // The card keeps referring to the piece for its price and for the weapons it hands out, so
        // the piece must stay alive after this call.
        piece->DisableOnStart();
    }
    if (made == 0) return;  // an empty weapon field shows no strip
    if (engine::RectTransform* strip = cards.get()) {
        strip->object().SetActive(true);
        Slide(Height(*strip));
    }
    parent->anchoredPosition = {0, 0};
}

void WeaponCards::HideCards(bool) {
    engine::RectTransform* strip = cards.get();
    // With no cards made the strip is still inactive and already lowered, so it is not moved a
    // second time.
    if (strip && strip->object().ActiveInHierarchy()) Slide(-Height(*strip));
}

}  // namespace game
