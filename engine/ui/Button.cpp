#include "engine/ui/Button.h"

#include "engine/World.h"
#include "engine/ui/UIInput.h"

namespace engine {

bool Button::Under(const Vector2& screen) const {
    Graphic* g = UIInput::Raycast(world(), screen);
    for (SceneObject* o = g ? &g->object() : nullptr; o; o = o->Parent())
        if (o == &object()) return true;
    return false;
}

void Button::OnFrame() {
    PointerInput& p = world().pointer();
    if (p.Pressed()) armed_ = interactable && Under(p.Position());
    if (p.Released()) {
        bool click = armed_ && interactable && Under(p.Position());
        armed_ = false;
        if (click) onClick.Raise();
    }
}

}  // namespace engine
