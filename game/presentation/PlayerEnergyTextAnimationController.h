#pragma once
// Switches a number's animation between a low-energy and a normal look around a threshold,
// firing at most one trigger per check. For scene data to call.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerEnergyTextAnimationController : public engine::Component {
public:
    enum class EnergyLevel { Low = 0, Normal = 1 };

    engine::Ref<engine::Animator> animator;  // authored

    static const int NormalEnergy;
    static const int LowEnergy;

    void CheckEnergyBalance(int currentEnergy);
    void PlayLowEnergyAnimation();
    void PlayNormalEnergyAnimation();

    EnergyLevel CurrentEnergyLevel() const { return currentEnergyLevel; }

private:
    EnergyLevel currentEnergyLevel = EnergyLevel::Normal;
    int lowEnergyThreshold = 10;
};

}  // namespace game
