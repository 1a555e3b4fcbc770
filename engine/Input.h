#pragma once
// The primary pointer (mouse button 0, the first touch, or a test script), in screen pixels
// with the origin at the bottom-left corner and y pointing up.
#include "engine/Math.h"

namespace engine {

class PointerInput {
public:
    bool Held() const { return held_; }
    bool Pressed() const { return pressed_; }    // went down this frame
    bool Released() const { return released_; }  // went up this frame
    Vector2 Position() const { return position_; }

    // Feeding, by the window or a script: events are gathered between frames and form the
    // next frame's state when the world reads the pointer.
    void Down(Vector2 p) {
        position_ = p;
        nextHeld_ = true;
        nextPressed_ = true;
    }
    void Move(Vector2 p) { position_ = p; }
    void Up(Vector2 p) {
        position_ = p;
        nextHeld_ = false;
        nextReleased_ = true;
    }

    // Called by the world once per frame: the gathered events become this frame's state.
    void BeginFrame() {
        held_ = nextHeld_;
        pressed_ = nextPressed_;
        released_ = nextReleased_;
        nextPressed_ = nextReleased_ = false;
    }

private:
    bool held_ = false, pressed_ = false, released_ = false;
    bool nextHeld_ = false, nextPressed_ = false, nextReleased_ = false;
    Vector2 position_{0, 0};
};

// Something that feeds the pointer each frame (the window's event queue, a script).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual void Feed(PointerInput& pointer) = 0;
};

}  // namespace engine
