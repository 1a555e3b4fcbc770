#pragma once
// Pointer input for the 3D scene: casts a ray from the main camera through the pointer in
// every frame in which it is held or released, tells the target registered for the hit
// collider first and then raises the shared context's global event. Frames in which the UI
// holds the pointer never reach the scene: the event system's hit test of the frame tells,
// and the blocking rectangles are handed to it at creation.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class EventSystem;
}

namespace game {

class Deps;

class InputManager : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    std::vector<engine::Ref<engine::RectTransform>> blockInput;
    uint32_t raycastMask = engine::Physics::AllLayers;
    float rayDistance = 1000;
    engine::Ref<engine::Camera> cam;
    engine::RaycastHit hit;  // the last cast, or the empty record
    int32_t rects = 0;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // True when the collider of `hit` is `col`; two absent colliders count as equal.
    bool IsHit(const engine::Collider* col) const { return hit.collider.get() == col; }
    // The UI holds the pointer in this frame (a UI element or a blocking rectangle is under
    // it, or the press went to the UI), as the event system found it.
    bool IsOnUI() const;
    void ProcessPointerDown();
    void ProcessPointerUp();

private:
    engine::Ref<engine::EventSystem> events_;
};

}  // namespace game
