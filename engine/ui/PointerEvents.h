#pragma once
// Pointer events of the screen-space UI. The event system hit-tests the UI once per pointer
// event and delivers press, drag begin, drag moves, drag end and release to the element under
// the pointer (the nearest object up from the hit graphic that handles the event). A handler
// may pass the same event on to another object's handlers with UIEvents::Send, as a card hands
// the scroll view every drag it does not take.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 delta{0, 0};          // since the last event of this press
    Vector2 pressPosition{0, 0};  // where the pointer went down
    Ref<SceneObject> pointerPress;  // the object that took the press, or none
    Ref<SceneObject> pointerDrag;   // the object that takes the drag, or none
    bool dragging = false;
};

class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(PointerEventData& e) = 0;
};
class IPointerReleaseHandler {
public:
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class UIEvents {
public:
    // Calls `fn` on every enabled component of `target` that implements H; true if any did.
    template <class H, class Fn>
    static bool Send(SceneObject* target, Fn&& fn) {
        if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
        // Gathered first, so a handler that adds or removes components does not upset the walk.
        std::vector<H*> handlers;
        for (auto& c : target->Components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->Enabled()) handlers.push_back(h);
        for (H* h : handlers) fn(*h);
        return !handlers.empty();
    }
    static bool BeginDrag(SceneObject* t, PointerEventData& e) {
        return Send<IBeginDragHandler>(t, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    static bool Drag(SceneObject* t, PointerEventData& e) {
        return Send<IDragHandler>(t, [&](IDragHandler& h) { h.OnDrag(e); });
    }
    static bool EndDrag(SceneObject* t, PointerEventData& e) {
        return Send<IEndDragHandler>(t, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }

    // The nearest object from `start` up its parents with an enabled H, or null.
    template <class H>
    static SceneObject* HandlerUp(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent())
            for (auto& c : o->Components())
                if (dynamic_cast<H*>(c.get()) && c->Enabled()) return o;
        return nullptr;
    }
};

}  // namespace engine
