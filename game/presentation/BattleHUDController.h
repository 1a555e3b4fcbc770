#pragma once
// The battle HUD: the fight energy display, hidden again when the game ends.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/presentation/IShowableUI.h"

namespace game {

class Deps;
class PlayerBattleEnergyUI;

class BattleHUDController : public engine::Component, public IShowableUI {
public:
    std::shared_ptr<Deps> deps;                     // authored
    engine::Ref<PlayerBattleEnergyUI> playerEnergy;  // authored

    PlayerBattleEnergyUI* PlayerEnergy() const { return playerEnergy.get(); }

    void Show() override;
    void Hide() override;

    void OnFirstFrame() override;

private:
    void OnGameEnd(bool won);
};

}  // namespace game
