#pragma once
// The window's pointer source: SDL's button and motion events, gathered between frames and
// handed to the world's pointer at most one button change a frame. A quick tap (a touchpad's
// tap-to-click) can put a press and its release in the same gathering; delivered together the
// game would see only the press, so the release waits for the next frame.
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class WindowPointer : public PointerSource {
public:
    void Down(Vector2 p) { events_.push_back({Event::Down, p}); }
    void Move(Vector2 p) { events_.push_back({Event::Move, p}); }
    void Up(Vector2 p) { events_.push_back({Event::Up, p}); }
    // Forgets what has not been delivered (the window closed).
    void Clear() { events_.clear(); }
    bool Pending() const { return !events_.empty(); }

    void Feed(PointerInput& pointer) override;

private:
    struct Event {
        enum Kind { Down, Move, Up } kind;
        Vector2 position;
    };
    std::vector<Event> events_;  // oldest first
};

}  // namespace engine
