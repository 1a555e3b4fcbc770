#pragma once

namespace game {

// A target told about a release on its collider. Implementers are components; they register
// in Deps::pointerUp at their first frame.
class IPointerUp {
public:
    virtual ~IPointerUp() = default;
    virtual void OnPointerUp() = 0;
};

}  // namespace game
