#pragma once
// The merge energy display: the saved energy, counted, shown from the first frame and pushed
// again by the portal after every piece it produces.
#include "engine/Object.h"
#include "game/presentation/EnergyIndicator.h"
#include "game/presentation/IShowableUI.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerMergeEnergyUIController : public EnergyIndicator, public IShowableUI {
public:
    engine::Ref<engine::Animator> animator;  // authored

    void Show() override;
    void Hide() override;

    void OnFirstFrame() override;
};

}  // namespace game
