#pragma once
// Sits on the object that plays a fighter's animations and passes the hammer's blow from the
// attack animation to the weapon in hand.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class BaseFighter;

class UnitAnimationEvents : public engine::Component {
public:
    engine::Ref<BaseFighter> fighter;  // authored

    void OnAnimationEvent(const std::string& name) override;
    // Does nothing when the weapon in hand is no longer a hammer.
    void OnHammerDown();
};

}  // namespace game
