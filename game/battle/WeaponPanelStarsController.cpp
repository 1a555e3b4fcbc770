/*
 * Switches on the stars that stand for a card's level, either a row of small ones or the single
 * epic one.
 */
#include "game/battle/WeaponPanelStarsController.h"

#include <string>

#include "engine/Log.h"

namespace game {

void WeaponPanelStarsController::ShowStars(int level) {
    if (level > epicLevel) {
        engine::Log::Error("Weapon card level cannot be " + std::to_string(level) + " level");
        return;
    }
    if (level == epicLevel) {
        if (engine::SceneObject* s = epicStar.get()) s->SetActive(true);
        return;
    }
    // Level 2 lights entries 0 and 1; zero or less lights none.
    for (int i = 0; i < level && i < static_cast<int>(normalStars.size()); ++i)
        if (engine::SceneObject* s = normalStars[i].get()) s->SetActive(true);
}

}  // namespace game
