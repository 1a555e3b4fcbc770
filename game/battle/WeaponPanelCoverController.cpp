/*
 * Compares a weapon's price with the fight energy in Deps and switches the card's cover image to
 * match.
 */
#include "game/battle/WeaponPanelCoverController.h"

#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/WeaponSettings.h"

namespace game {

void WeaponPanelCoverController::CheckPrice(const WeaponMergeable& mergeable, const Deps& deps) {
    const int price = mergeable.settings() ? mergeable.settings()->price : 0;
    // Strictly below: 30 energy against a price of 30 leaves the card uncovered, and missing
    // settings count as price 0.
    if (deps.fightEnergyAmount < price)
        ShowCover();
    else
        HideCover();
}

void WeaponPanelCoverController::ShowCover() {
    if (engine::Image* img = coverImage.get(); img && !img->Enabled()) img->SetEnabled(true);
}

void WeaponPanelCoverController::HideCover() {
    if (engine::Image* img = coverImage.get(); img && img->Enabled()) img->SetEnabled(false);
}

}  // namespace game
