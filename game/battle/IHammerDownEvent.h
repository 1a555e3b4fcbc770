#pragma once
// A weapon that strikes on the hammer-down event of its holder's attack animation.

namespace game {

class IHammerDownEvent {
public:
    virtual ~IHammerDownEvent() = default;
    virtual void OnHammerDown() = 0;
};

}  // namespace game
