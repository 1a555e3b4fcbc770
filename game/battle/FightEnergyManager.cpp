/*
 * Keeps the battle energy amount in the shared context, while this component owns only the restore
 * timer. It registers itself there on creation, sets the start amount at the first frame and then
 * counts fight time. Each change of the amount ends in Show, which passes it to the HUD.
 */
#include "game/battle/FightEnergyManager.h"

#include <algorithm>

#include "engine/World.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/StaticSettings.h"
#include "game/presentation/BattleHUDController.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"
#include "game/presentation/UIController.h"

namespace game {

void FightEnergyManager::OnCreate() {
    if (deps) deps->fightEnergy = this;
}

void FightEnergyManager::OnFirstFrame() {
    if (!deps || !deps->energyData) return;
    deps->fightEnergyAmount = deps->energyData->startFightEnergy;
    Show();
}

void FightEnergyManager::OnFrame() {
    // Outside the fight state the timer pauses and keeps its value.
    if (StaticSettings::state != GameState::fight || !deps || !deps->energyData) return;
    timer += world().time().deltaTime;
    // Time past the interval is dropped, never caught up.
    if (timer >= deps->energyData->fightEnergyRestoreTime) AddFightEnergy(1);
}

void FightEnergyManager::AddFightEnergy(int amount) {
    if (!deps) return;
    // Without settings the cap is 0, so any change empties the energy.
    const int cap = deps->settings ? deps->settings->maxEnergy : 0;
    // Summed in 64 bits so that a large amount cannot overflow before the clamp. With a cap of 10,
    // a start of 15 and a payment of 2 give 13, stored as 10.
    const int64_t next = int64_t(deps->fightEnergyAmount) + amount;
    deps->fightEnergyAmount = static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(cap, 0)));
    Show();
    timer = 0;
}

// Both callers have checked deps; a missing HUD link only skips the display.
void FightEnergyManager::Show() {
    if (UIController* ui = deps->uiController.get())
        if (HUDController* hud = ui->HUD.get())
            if (BattleHUDController* battle = hud->BattleHUD())
                if (PlayerBattleEnergyUI* energy = battle->PlayerEnergy()) energy->SetCurrentEnergy(deps->fightEnergyAmount);
}

}  // namespace game
