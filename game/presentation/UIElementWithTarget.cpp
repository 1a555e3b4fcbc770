/*
 * Converts a world position to viewport coordinates and pins the rectangle there. The camera is
 * looked up once, at creation, so a move requested before OnCreate does nothing.
 */
#include "game/presentation/UIElementWithTarget.h"

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIElementWithTarget::OnCreate() { mainCamera = world().MainCamera(); }

void UIElementWithTarget::MoveUiToPosition(engine::Transform* newPosition) {
    engine::Camera* cam = mainCamera.get();
    engine::RectTransform* rect = rectTransform.get();
    if (!cam || !rect || !newPosition) return;
    engine::Vector3 v = cam->WorldToViewportPoint(newPosition->Position());
    rect->PinToParentPoint({v.x, v.y});
}

}  // namespace game
