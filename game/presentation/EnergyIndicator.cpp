/*
 * Stores the pushed value, then refreshes through the virtual UpdateEnergy, which lets a subclass
 * add its own parts to every push.
 */
#include "game/presentation/EnergyIndicator.h"

#include "game/presentation/PlayerEnergyTextController.h"

namespace game {

void EnergyIndicator::SetCurrentEnergy(int newCurrentEnergy) {
    currentEnergy_ = newCurrentEnergy;
    UpdateEnergy();
}

void EnergyIndicator::UpdateEnergy() {
    if (PlayerEnergyTextController* t = energyText.get()) t->UpdateText(currentEnergy_, valueChangeDuration_);
}

}  // namespace game
