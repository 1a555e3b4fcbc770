#pragma once
// A perspective camera looking along its transform's +z. Screen points are pixels with the
// origin at the bottom-left; viewport points run 0..1 the same way.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool isMain = true;      // the main-camera rule: the first live camera marked main
    Color background{0.45f, 0.70f, 0.90f, 1};

    Vector2 ScreenSize() const;
    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Ray ScreenPointToRay(const Vector2& screen) const;
    // x, y in 0..1 from the bottom-left; z = distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Between pixels and 0..1 of the screen; z passes through.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
};

}  // namespace engine
