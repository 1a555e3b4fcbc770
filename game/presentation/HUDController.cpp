/*
 * Hides one HUD before showing the other and skips a reference that is empty. The battle side is
 * switched on its energy display directly, not through BattleHUDController's own Show and Hide.
 */
#include "game/presentation/HUDController.h"

#include "game/presentation/BattleHUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"

namespace game {

void HUDController::ShowMergeHUD() {
    if (BattleHUDController* b = battleHUD.get())
        if (PlayerBattleEnergyUI* e = b->PlayerEnergy()) e->Hide();
    if (MergeHUDController* m = mergeHUD.get()) m->Show();
}

void HUDController::ShowBattleHUD() {
    if (MergeHUDController* m = mergeHUD.get()) m->Hide();
    if (BattleHUDController* b = battleHUD.get())
        if (PlayerBattleEnergyUI* e = b->PlayerEnergy()) e->Show();
}

}  // namespace game
