#pragma once
// The one hit test of the UI, and the UI's pointer events. Every frame in which the primary
// pointer is down or comes up, the event system hit-tests the UI once at the pointer and
// keeps who holds it: the UI when the press went to a UI element or one is under the pointer
// now, else the scene. Buttons and the scene's input ask it rather than testing themselves.
// Then it delivers the UI's events: press, drag begin once the pointer has moved
// `dragThreshold` pixels, a drag move every frame it moves, and drag end and release when it
// goes up. Runs before every other per-frame step, so its answer is this frame's.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // pixels

    int ExecutionOrder() const override { return -1000; }
    void OnFrame() override;
    void OnDisable() override;

    // The press in progress (positions, the pressed and dragged objects).
    const PointerEventData& Current() const { return data_; }
    bool IsPressed() const { return pressed_; }

    // The UI element under the pointer in this frame (the object of the topmost hit graphic
    // or blocking area), or null: over no UI, or the pointer neither down nor coming up.
    SceneObject* Over() const { return over_.get(); }
    // The UI holds the pointer in this frame: its press went to the UI, or it is over the UI.
    // The scene's input leaves such a frame alone.
    bool UiHoldsPointer() const { return pressOnUi_ || over_; }

    // A rectangle that holds the pointer for the UI wherever it is active, drawing nothing:
    // the scene's authored areas that keep touches off the board.
    void AddBlockingArea(RectTransform& area) { blockingAreas_.push_back(&area); }

    // The scene's event system, or null.
    static EventSystem* Find(World& world);

private:
    void Press(Vector2 at);
    void Move(Vector2 to);
    void Release(Vector2 at);

    PointerEventData data_;
    bool pressed_ = false;
    Ref<SceneObject> over_;
    bool pressOnUi_ = false;
    std::vector<Ref<RectTransform>> blockingAreas_;
    std::vector<Canvas*> canvases_;  // the hit test's list, kept so a frame allocates nothing
};

}  // namespace engine
