#pragma once
// Pointer input for the 3D scene: casts a ray from the main camera through the pointer in
// every frame in which it is held or released, tells the target registered for the hit
// collider first and then raises the shared context's global event. Touches over an active
// blocking UI rectangle never reach the scene.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"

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
    bool IsOnUI() const;
    void ProcessPointerDown();
    void ProcessPointerUp();
};

}  // namespace game
