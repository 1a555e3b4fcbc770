#pragma once
// Base of the energy displays: a caller pushes a new value and the display counts its number
// towards it over ValueChangeDuration.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class Deps;
class PlayerEnergyTextController;

class EnergyIndicator : public engine::Component {
public:
    std::shared_ptr<Deps> deps;                       // authored; read by the subclasses
    engine::Ref<PlayerEnergyTextController> energyText;  // authored: the number

    int CurrentEnergy() const { return currentEnergy_; }
    float ValueChangeDuration() const { return valueChangeDuration_; }

    virtual void SetCurrentEnergy(int newCurrentEnergy);
    virtual void UpdateEnergy();

protected:
    int currentEnergy_ = 0;
    float valueChangeDuration_ = 0.5f;
};

}  // namespace game
