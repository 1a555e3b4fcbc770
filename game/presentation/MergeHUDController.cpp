/*
 * Forwards each call to the portal UI first and the energy display second. Each is checked on its
 * own, so one missing part does not stop the other.
 */
#include "game/presentation/MergeHUDController.h"

#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerPortalUIController.h"

namespace game {

void MergeHUDController::Show() {
    if (PlayerPortalUIController* p = playerPortal.get()) p->ShowFrame();
    if (PlayerMergeEnergyUIController* e = playerEnergy.get()) e->Show();
}

void MergeHUDController::Hide() {
    if (PlayerPortalUIController* p = playerPortal.get()) p->HideFrame();
    if (PlayerMergeEnergyUIController* e = playerEnergy.get()) e->Hide();
}

}  // namespace game
