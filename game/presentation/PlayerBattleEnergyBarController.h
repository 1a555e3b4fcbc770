#pragma once
// The fight energy bar: takes the new maximum at once and moves its value to the new energy
// over the given time (ease out-cubic). A move under way is not stopped: equal durations end
// in the order they began, so the newest value is the one that stays.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Slider;
}

namespace game {

class PlayerBattleEnergyBarController : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;  // authored

    void UpdateSlider(int newCurrentEnergy, int newMaxEnergy, float valueChangeDuration);
};

}  // namespace game
