#include "engine/platform/WindowPointer.h"

namespace engine {

void WindowPointer::Feed(PointerInput& pointer) {
    bool changed = false;
    size_t i = 0;
    for (; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == Event::Move) {
            pointer.Move(e.position);
            continue;
        }
        // A second button change (and the motion after it) belongs to the next frame.
        if (changed) break;
        changed = true;
        if (e.kind == Event::Down)
            pointer.Down(e.position);
        else
            pointer.Up(e.position);
    }
    events_.erase(events_.begin(), events_.begin() + i);
}

}  // namespace engine
