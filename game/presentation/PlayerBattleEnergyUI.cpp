/*
 * Extends the base refresh so that a pushed energy moves the number and the bar over the same
 * duration. SetMaxEnergy refreshes the bar alone and leaves the count as it is.
 */
#include "game/presentation/PlayerBattleEnergyUI.h"

#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/presentation/PlayerBattleEnergyBarController.h"
#include "game/presentation/ShowHideTriggers.h"

namespace game {

void PlayerBattleEnergyUI::OnEnable() {
    // Read before the refresh, which passes the maximum to the bar; without settings the previous
    // one stays, 0 at first.
    if (deps && deps->settings) maxEnergy_ = deps->settings->maxEnergy;
    UpdateEnergy();
}

void PlayerBattleEnergyUI::UpdateEnergy() {
    EnergyIndicator::UpdateEnergy();
    UpdateEnergyBar();
}

void PlayerBattleEnergyUI::SetMaxEnergy(int newMaxEnergy) {
    maxEnergy_ = newMaxEnergy;
    UpdateEnergyBar();
}

void PlayerBattleEnergyUI::UpdateEnergyBar() {
    if (PlayerBattleEnergyBarController* bar = energyBar.get())
        bar->UpdateSlider(currentEnergy_, maxEnergy_, valueChangeDuration_);
}

void PlayerBattleEnergyUI::Show() { ShowHideTriggers::Fire(animator.get(), true); }
void PlayerBattleEnergyUI::Hide() { ShowHideTriggers::Fire(animator.get(), false); }

}  // namespace game
