#pragma once
// A button: onClick is raised when the pointer is pressed and released over it (over its
// own object or any UI object below it), with nothing else on top. The scene's event system
// tells what is under the pointer; a scene without one has no clicks.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class EventSystem;

class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // Pressed on this button and not released yet (the renderer darkens it meanwhile).
    bool IsHeld() const { return armed_; }

    void OnFrame() override;
    void OnDisable() override { armed_ = false; }

private:
    // This frame's hit, from the event system, is this button or lies below it.
    bool Under();
    bool armed_ = false;
    Ref<EventSystem> events_;
};

}  // namespace engine
