/*
 * Remembers the current level, so a trigger fires when the energy crosses the threshold and not on
 * every check. The Play methods fire their trigger without changing the remembered level.
 */
#include "game/presentation/PlayerEnergyTextAnimationController.h"

#include "engine/animation/Animator.h"

namespace game {

const int PlayerEnergyTextAnimationController::NormalEnergy = engine::Animator::StringToHash("NormalEnergy");
const int PlayerEnergyTextAnimationController::LowEnergy = engine::Animator::StringToHash("LowEnergy");

void PlayerEnergyTextAnimationController::CheckEnergyBalance(int currentEnergy) {
    // The threshold itself counts as low: from Normal with a threshold of 10, 11 fires nothing, 10
    // fires LowEnergy, 5 nothing more, and 11 then fires NormalEnergy.
    if (currentEnergy <= lowEnergyThreshold && currentEnergyLevel == EnergyLevel::Normal) {
        PlayLowEnergyAnimation();
        currentEnergyLevel = EnergyLevel::Low;
    } else if (currentEnergy > lowEnergyThreshold && currentEnergyLevel == EnergyLevel::Low) {
        PlayNormalEnergyAnimation();
        currentEnergyLevel = EnergyLevel::Normal;
    }
}

void PlayerEnergyTextAnimationController::PlayLowEnergyAnimation() {
    if (engine::Animator* a = animator.get()) a->SetTrigger(LowEnergy);
}

void PlayerEnergyTextAnimationController::PlayNormalEnergyAnimation() {
    if (engine::Animator* a = animator.get()) a->SetTrigger(NormalEnergy);
}

}  // namespace game
