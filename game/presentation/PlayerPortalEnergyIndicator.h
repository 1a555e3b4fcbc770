#pragma once
// The price display inside the portal UI; shown and hidden by its own active flag.
#include "game/presentation/EnergyIndicator.h"
#include "game/presentation/IShowableUI.h"

namespace game {

class PlayerPortalEnergyIndicator : public EnergyIndicator, public IShowableUI {
public:
    void Show() override;
    void Hide() override;
};

}  // namespace game
