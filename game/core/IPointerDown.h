#pragma once

namespace game {

// A target told about a press on its collider. Implementers are components; they register
// in Deps::pointerDown at their first frame.
class IPointerDown {
public:
    virtual ~IPointerDown() = default;
    virtual void OnPointerDown() = 0;
};

}  // namespace game
