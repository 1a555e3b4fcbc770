/*
 * Restarts both counts whenever the component is enabled. The tweens then move the values, and
 * OnFrame copies them to the labels for as long as the shared running flag is set.
 */
#include "game/presentation/EndLevelMenuStatsController.h"

#include <string>

#include "engine/tween/Tween.h"
#include "game/core/Deps.h"
#include "game/core/LevelEnergyData.h"

namespace game {

void EndLevelMenuStatsController::OnEnable() {
    UpdateEnergy();
    UpdateKills();
}

void EndLevelMenuStatsController::UpdateStats() {
    UpdateEnergy();
    UpdateKills();
}

void EndLevelMenuStatsController::UpdateEnergy() {
    // On the lose menu the target is 0 and the energy data is not touched.
    Count(energy_, lose ? 0 : deps->energyData->GetWinEnergy(), energyText);
}

void EndLevelMenuStatsController::UpdateKills() { Count(kills_, deps->killedThisRound, killsText); }

void EndLevelMenuStatsController::Count(Stat& stat, int32_t target, const engine::Ref<engine::Text>& label) {
    stat.tween.Kill();  // a menu shown again counts afresh
    stat.value = 0;
    stat.tween = engine::Tween::To<int>(
                     *this, [&stat] { return stat.value; }, [&stat](int v) { stat.value = v; }, target,
                     animationDuration)
                     .SetEase(engine::Ease::OutCubic)
                     .OnKill([this, &stat, label] {
                         // The flag serves both stats, so the first count to end stops the writing
                         // in OnFrame; each count writes its own last number here and does not
                         // depend on it.
                         running = false;
                         Write(stat, label.get());  // the count ends on its target
                     });
    // Set after the old tween is killed, because that tween's OnKill clears the flag.
    running = true;
}

void EndLevelMenuStatsController::OnFrame() {
    if (!running) return;
    Write(energy_, energyText.get());
    Write(kills_, killsText.get());
}

void EndLevelMenuStatsController::Write(Stat& stat, engine::Text* label) {
    // The shown number starts at -1, so the first 0 is written as well.
    if (!label || stat.shown == stat.value) return;
    stat.shown = stat.value;
    label->text = std::to_string(stat.value);
}

}  // namespace game
