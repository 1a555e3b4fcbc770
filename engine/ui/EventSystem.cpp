#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/World.h"
#include "engine/ui/UIInput.h"

namespace engine {

EventSystem* EventSystem::Find(World& world) { return world.FindComponentOfType<EventSystem>(); }

void EventSystem::OnFrame() {
    PointerInput& p = world().pointer();
    // 1. Who holds the pointer: one hit test in every frame it is down or comes up. A press
    //    that went to the UI stays the UI's to its release, wherever the pointer goes.
    if (p.Held() || p.Released()) {
        over_ = UIInput::Raycast(world(), p.Position(), canvases_, blockingAreas_);
        if (p.Pressed()) pressOnUi_ = static_cast<bool>(over_);
    } else {
        over_ = nullptr;
        pressOnUi_ = false;
    }
    // 2. The UI's events.
    if (p.Pressed()) Press(p.Position());
    if (pressed_ && p.Position() != data_.position) Move(p.Position());
    if (p.Released() && pressed_) Release(p.Position());
}

void EventSystem::Press(Vector2 at) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = at;
    pressed_ = true;
    SceneObject* under = over_.get();
    data_.pointerPress = UIEvents::HandlerUp<IPointerPressHandler>(under);
    // Whatever takes the release when nothing takes the press: an element may want only one.
    if (!data_.pointerPress) data_.pointerPress = UIEvents::HandlerUp<IPointerReleaseHandler>(under);
    SceneObject* drag = UIEvents::HandlerUp<IBeginDragHandler>(under);
    if (!drag) drag = UIEvents::HandlerUp<IDragHandler>(under);
    data_.pointerDrag = drag;
    UIEvents::Send<IPointerPressHandler>(data_.pointerPress.get(), [&](IPointerPressHandler& h) { h.OnPointerPress(data_); });
}

void EventSystem::Move(Vector2 to) {
    data_.delta = to - data_.position;
    data_.position = to;
    SceneObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        if (glm::length(to - data_.pressPosition) < dragThreshold) return;
        data_.dragging = true;
        UIEvents::BeginDrag(drag, data_);
    }
    UIEvents::Drag(drag, data_);
}

void EventSystem::Release(Vector2 at) {
    data_.delta = at - data_.position;
    data_.position = at;
    if (data_.dragging) UIEvents::EndDrag(data_.pointerDrag.get(), data_);
    UIEvents::Send<IPointerReleaseHandler>(data_.pointerPress.get(),
                                           [&](IPointerReleaseHandler& h) { h.OnPointerRelease(data_); });
    data_.dragging = false;
    pressed_ = false;
}

void EventSystem::OnDisable() {
    // A press cut short ends its drag, so no element stays in the middle of one.
    if (pressed_ && data_.dragging) UIEvents::EndDrag(data_.pointerDrag.get(), data_);
    data_ = PointerEventData{};
    pressed_ = false;
    over_ = nullptr;
    pressOnUi_ = false;
}

}  // namespace engine
