#pragma once
// Turns the primary pointer into UI events: one hit test of the UI when the pointer goes
// down, then drag begin once it has moved `dragThreshold` pixels, a drag move every frame it
// moves, and drag end and release when it goes up. Runs before every other per-frame step,
// so the UI has its events before the 3D scene's input reads the pointer.
#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // pixels

    int ExecutionOrder() const override { return -1000; }
    void OnFrame() override;
    void OnDisable() override;

    // The press in progress (positions, the pressed and dragged objects).
    const PointerEventData& Current() const { return data_; }
    bool IsPressed() const { return pressed_; }

private:
    void Press(Vector2 at);
    void Move(Vector2 to);
    void Release(Vector2 at);

    PointerEventData data_;
    bool pressed_ = false;
};

}  // namespace engine
