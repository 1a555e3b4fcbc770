/*
 * Turns the state of the board and the energy into what the portal UI displays: the price, or a
 * warning in its place. Space is checked first, so the energy warning is only raised while there
 * is an empty cell. A part that is not set is skipped and the others are still updated.
 */
#include "game/presentation/PlayerPortalUIController.h"

#include "game/battle/LevelController.h"
#include "game/core/Deps.h"
#include "game/presentation/PlayerPortalEnergyIndicator.h"
#include "game/presentation/PlayerPortalFrameController.h"
#include "game/presentation/PlayerPortalTextWarningsController.h"

namespace game {

void PlayerPortalUIController::OnFirstFrame() {
    // Pinned with the camera's view of this moment and not moved again.
    LevelController* level = deps ? deps->level.get() : nullptr;
    if (level) MoveUiToPosition(level->playerPortalSettings.playerPortalUIPosition.get());
}

void PlayerPortalUIController::SetPortalIndication(bool hasEmptyCells, bool canBuy, int price) {
    PlayerPortalEnergyIndicator* priceDisplay = energyIndicator.get();
    PlayerPortalTextWarningsController* warnings = textWarnings.get();
    // canBuy and price are ignored here, and an energy warning raised earlier is left up beside
    // this one.
    if (!hasEmptyCells) {
        if (priceDisplay) priceDisplay->Hide();
        if (warnings) warnings->ShowNotEnoughSpaceWarning();
        return;
    }
    // Shown before canBuy is looked at; the last branch hides it again, so the price is visible
    // only when the piece can be bought.
    if (priceDisplay) priceDisplay->Show();
    if (warnings) warnings->HideNotEnoughSpaceWarning();
    if (canBuy) {
        if (priceDisplay) priceDisplay->SetCurrentEnergy(price);
    } else {
        // The energy warning stays from now on: the saved energy only falls in a scene.
        if (priceDisplay) priceDisplay->Hide();
        if (warnings) warnings->ShowNotEnoughEnergyWarning();
    }
}

void PlayerPortalUIController::ShowFrame() {
    if (PlayerPortalFrameController* f = frameController.get()) f->Show();
}

void PlayerPortalUIController::HideFrame() {
    if (PlayerPortalFrameController* f = frameController.get()) f->Hide();
}

}  // namespace game
