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
    const int32_t target = lose ? 0 : deps->energyData->GetWinEnergy();
    Count(displayedEnergy, energyTween_, target, energyText.get());
}

void EndLevelMenuStatsController::UpdateKills() {
    Count(displayedKills, killsTween_, deps->killedThisRound, killsText.get());
}

void EndLevelMenuStatsController::Count(int32_t& value, engine::TweenHandle& tween, int32_t target, engine::Text* label) {
    tween.Kill();  // a menu shown again counts afresh
    value = 0;
    engine::Ref<engine::Text> text(label);
    tween = engine::Tween::To<int>(
                *this, [&value] { return value; }, [&value](int v) { value = v; }, target, animationDuration)
                .SetEase(engine::Ease::OutCubic)
                .OnKill([this, &value, text] {
                    running = false;
                    Write(text.get(), value);  // the last frame's value is the target
                });
    running = true;
}

void EndLevelMenuStatsController::OnFrame() {
    if (!running) return;
    Write(energyText.get(), displayedEnergy);
    Write(killsText.get(), displayedKills);
}

void EndLevelMenuStatsController::Write(engine::Text* label, int32_t value) {
    if (!label) return;
    std::string digits = std::to_string(value);
    if (label->text != digits) label->text = std::move(digits);
}

}  // namespace game
