/*
 * Passes Show and Hide on to the energy display when its reference resolves. The game-end
 * subscription is made at the first frame and skipped when deps is null.
 */
#include "game/presentation/BattleHUDController.h"

#include "game/core/Deps.h"
#include "game/presentation/PlayerBattleEnergyUI.h"

namespace game {

void BattleHUDController::OnFirstFrame() {
    if (deps) deps->onGameEnd.Add(this, &BattleHUDController::OnGameEnd);
}

// A win and a loss alike.
void BattleHUDController::OnGameEnd(bool /*won*/) { Hide(); }

void BattleHUDController::Show() {
    if (PlayerBattleEnergyUI* e = playerEnergy.get()) e->Show();
}

void BattleHUDController::Hide() {
    if (PlayerBattleEnergyUI* e = playerEnergy.get()) e->Hide();
}

}  // namespace game
