/*
 * Builds view and projection matrices from the camera's transform and lens fields, and uses them
 * to carry points between world, viewport and screen. Nothing is cached, so a moved camera or a
 * resized screen shows in the next call. World points go forward through projection times view,
 * and picking goes back through the inverse of that same product, so the two agree.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

Vector2 Camera::ScreenSize() const { return world().ScreenSize(); }

float Camera::Aspect() const {
    Vector2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    Vector3 p = transform().Position();
    Quaternion q = transform().Rotation();
    // Our world is left-handed (x right, y up, z forward) and cameras look along +z. GL's
    // look-at is right-handed, so mirror x: the camera's Right() is then right on screen.
    Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1));
    // The mirror applies last, in view space, and it reverses the winding of triangles on screen.
    return flip * glm::lookAt(p, p + q * Vector3(0, 0, 1), q * Vector3(0, 1, 0));
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Vector2 s = ScreenSize();
    // Pixels map to -1..1: x = 480 on a 1920 wide screen gives -0.5.
    float nx = s.x > 0 ? 2.0f * screen.x / s.x - 1.0f : 0.0f;
    float ny = s.y > 0 ? 2.0f * screen.y / s.y - 1.0f : 0.0f;
    Matrix4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vector4 n = inv * Vector4(nx, ny, -1, 1);
    Vector4 f = inv * Vector4(nx, ny, 1, 1);
    // The inverse leaves w other than 1, so both points need the divide before they are
    // subtracted.
    Vector3 pn = Vector3(n) / n.w;
    Vector3 pf = Vector3(f) / f.w;
    Ray r;
    r.origin = pn;
    r.direction = glm::normalize(pf - pn);
    return r;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1);
    float depth = glm::dot(world - transform().Position(), transform().Forward());
    // A point level with the camera has w near 0 and no place on screen, so it gets the centre.
    // Behind the camera w is negative and the divide mirrors x and y, so check that z is positive
    // before using them.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Vector2 s = ScreenSize();
    return {s.x > 0 ? screen.x / s.x : 0.0f, s.y > 0 ? screen.y / s.y : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Vector2 s = ScreenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}


}  // namespace engine
