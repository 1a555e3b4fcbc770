#pragma once
// The fight energy display: the counted number and the bar. Its maximum comes from the
// settings whenever it is enabled.
#include "engine/Object.h"
#include "game/presentation/EnergyIndicator.h"
#include "game/presentation/IShowableUI.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerBattleEnergyBarController;

class PlayerBattleEnergyUI : public EnergyIndicator, public IShowableUI {
public:
    engine::Ref<engine::Animator> animator;                  // authored
    engine::Ref<PlayerBattleEnergyBarController> energyBar;  // authored

    int MaxEnergy() const { return maxEnergy_; }

    void UpdateEnergy() override;
    void Show() override;
    void Hide() override;
    // For scene data: a new bar maximum until the display is next enabled.
    void SetMaxEnergy(int newMaxEnergy);

    void OnEnable() override;

private:
    void UpdateEnergyBar();
    int maxEnergy_ = 0;
};

}  // namespace game
