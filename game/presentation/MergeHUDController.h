#pragma once
// The merge HUD: the portal UI's frame and the merge energy display, shown and hidden together.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/presentation/IShowableUI.h"

namespace game {

class PlayerPortalUIController;
class PlayerMergeEnergyUIController;

class MergeHUDController : public engine::Component, public IShowableUI {
public:
    engine::Ref<PlayerPortalUIController> playerPortal;     // authored
    engine::Ref<PlayerMergeEnergyUIController> playerEnergy;  // authored

    PlayerPortalUIController* PlayerPortal() const { return playerPortal.get(); }
    PlayerMergeEnergyUIController* PlayerEnergy() const { return playerEnergy.get(); }

    void Show() override;
    void Hide() override;
};

}  // namespace game
