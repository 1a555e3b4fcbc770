#pragma once
// A button: onClick is raised when the pointer is pressed and released over it (over its
// own object or any UI object below it), with nothing else on top.
#include "engine/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // Pressed on this button and not released yet (the renderer darkens it meanwhile).
    bool IsHeld() const { return armed_; }

    void OnFrame() override;
    void OnDisable() override { armed_ = false; }

private:
    bool Under(const Vector2& screen) const;
    bool armed_ = false;
};

}  // namespace engine
