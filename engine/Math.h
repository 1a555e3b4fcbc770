#pragma once
// Small maths vocabulary of the engine, on top of glm: its vector, matrix and quaternion
// types with their geometry and trigonometry (the quaternion header also brings the matrix
// transforms and functions); nothing experimental.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& x, const Color& y, float t);
};

inline Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace math {

inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Right{1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// A rotation of four zero components is treated as no rotation.
inline Quaternion OrIdentity(const Quaternion& q) {
    return (q.w == 0 && q.x == 0 && q.y == 0 && q.z == 0) ? Identity() : q;
}

inline Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // Applied as z, then x, then y (yaw outermost), the usual convention for game cameras.
    Quaternion qx = glm::angleAxis(glm::radians(xDeg), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(yDeg), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(zDeg), Vector3(0, 0, 1));
    return qy * qx * qz;
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// Approximate equality as games commonly use it: squared distance below 1e-10.
inline bool ApproxEqual(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Rotation that turns +z to `forward` with `up` as close as possible to the given up vector.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up) {
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

}  // namespace math
}  // namespace engine
