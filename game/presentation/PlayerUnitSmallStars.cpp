/*
 * Lights the first stars of the list or none at all, because the size is checked before any star
 * is touched.
 */
#include "game/presentation/PlayerUnitSmallStars.h"

#include "engine/Log.h"

namespace game {

void PlayerUnitSmallStars::Show(int amount) {
    if (static_cast<int>(stars.size()) < amount) {
        engine::Log::Error("Incorrect amount of stars to show!");
        return;
    }
    // Lit stars are not put out, so going from 3 to 2 needs HideAllStars first.
    for (int i = 0; i < amount; ++i)
        if (engine::SceneObject* s = stars[static_cast<size_t>(i)].get()) s->SetActive(true);
}

void PlayerUnitSmallStars::HideAllStars() {
    for (auto& s : stars)
        if (s) s->SetActive(false);
}

}  // namespace game
