#pragma once
// A pooled screen-space element pinned to a world point: both anchors at the point's
// viewport position in the main camera, so the element's pivot sits over the point as long
// as its parent covers the whole screen.
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/core/Pooled.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class UIElementWithTarget : public Pooled {
public:
    engine::Ref<engine::Transform> uiPositionTarget;  // authored; set at run time by badges
    engine::Ref<engine::RectTransform> rectTransform;  // authored

    // Caches the main camera.
    void OnCreate() override;

protected:
    void MoveUiToPosition(engine::Transform* newPosition);

    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace game
