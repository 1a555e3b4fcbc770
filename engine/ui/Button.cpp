/*
 * Arms on a press that lands on the button and raises onClick if the release lands there too,
 * climbing from the hit object through its parents to find itself.
 */
#include "engine/ui/Button.h"

#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::Under() {
    if (!events_) events_ = EventSystem::Find(world());
    EventSystem* events = events_.get();
    for (SceneObject* o = events ? events->Over() : nullptr; o; o = o->Parent())
        if (o == &object()) return true;
    return false;
}

void Button::OnFrame() {
    PointerInput& p = world().pointer();
    if (p.Pressed()) armed_ = interactable && Under();
    if (p.Released()) {
        bool click = armed_ && interactable && Under();
        // Cleared before raising, so handlers already see the button as not held.
        armed_ = false;
        if (click) onClick.Raise();
    }
}

}  // namespace engine
