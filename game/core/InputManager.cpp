#include "game/core/InputManager.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Deps.h"

namespace game {

void InputManager::OnCreate() {
    rects = static_cast<int32_t>(blockInput.size());
    if (deps) deps->input = this;
    // The blocking rectangles are the event system's to hit-test, with the rest of the UI.
    events_ = engine::EventSystem::Find(world());
    if (engine::EventSystem* events = events_.get())
        for (const auto& r : blockInput)
            if (engine::RectTransform* rect = r.get()) events->AddBlockingArea(*rect);
}

void InputManager::OnFirstFrame() { cam = world().MainCamera(); }

void InputManager::OnFrame() {
    engine::PointerInput& pointer = world().pointer();
    if (!pointer.Held() && !pointer.Released()) {
        hit = engine::RaycastHit{};
        return;
    }
    if (IsOnUI()) return;  // hit keeps its last value; nothing reaches the scene

    if (engine::Camera* c = cam.get()) {
        engine::Physics::Raycast(c->ScreenPointToRay(pointer.Position()), hit, rayDistance, raycastMask);
    } else {
        hit = engine::RaycastHit{};
    }

    // A press and a release in the same frame dispatch only the press.
    if (pointer.Pressed())
        ProcessPointerDown();
    else if (pointer.Released())
        ProcessPointerUp();
}

bool InputManager::IsOnUI() const {
    const engine::EventSystem* events = events_.get();
    return events && events->UiHoldsPointer();
}

void InputManager::ProcessPointerDown() {
    if (!ENGINE_VERIFY(deps, "input manager without Deps")) return;
    if (IPointerDown* target = deps->pointerDown.Find(hit.collider.get())) target->OnPointerDown();
    deps->onPointerDown.Raise();
}

void InputManager::ProcessPointerUp() {
    if (!ENGINE_VERIFY(deps, "input manager without Deps")) return;
    if (IPointerUp* target = deps->pointerUp.Find(hit.collider.get())) target->OnPointerUp();
    deps->onPointerUp.Raise();
}

}  // namespace game
