/*
 * Turns each kind of tween request into a pooled record in the owner's world and hands back a weak
 * handle to it. The factories fill in just the end value, the accessors or the shake points; start
 * values are left for the manager to read when the tween begins. Component tweens use their
 * component as both owner and target, while value tweens have no target and work through their
 * functions. Shakes have their whole path drawn here, up front.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

TweenManager& ManagerOf(const TweenOwner& owner) { return owner.world().Tweens(); }

Vector3 RandomDirection() {
    for (;;) {
        Vector3 p = Random::InsideUnitSphere();
        float len = glm::length(p);
        // Points too close to the centre are drawn again, as dividing by a tiny length would give
        // an unreliable direction.
        if (len > 1e-3f) return p / len;
    }
}

// `dir` turned by `degrees` about a random axis across it.
Vector3 Turn(const Vector3& dir, float degrees) {
    if (degrees <= 0) return dir;
    // The cross product is perpendicular to `dir`, so the rotation below turns it by the full
    // angle. A random direction nearly parallel to `dir` gives no usable axis, and `dir` is then
    // returned unturned.
    Vector3 axis = glm::cross(dir, RandomDirection());
    float len = glm::length(axis);
    if (len < 1e-3f) return dir;
    return glm::angleAxis(glm::radians(degrees), axis / len) * dir;
}

// The swing targets of a shake: each swing heads back the way the last one came, strayed by
// up to `randomness`; on the strong axes the largest component takes the full strength.
void BuildShake(std::vector<Vector3>& points, float duration, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut) {
    // At least two, so there is one real swing before the closing zero, even for a zero or
    // negative duration. A vibrato of 10 over 0.5 s gives 5.
    const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    const Vector3 axes(strength.x != 0, strength.y != 0, strength.z != 0);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    points.resize(static_cast<size_t>(swings));
    Vector3 dir = RandomDirection();
    for (int k = 0; k + 1 < swings; ++k) {
        // `dir` stays a full 3D direction from swing to swing; the unused axes are masked in a
        // copy, so the masking does not build up.
        if (k > 0) dir = Turn(-dir, Random::Range(0.0f, randomness));
        Vector3 d = dir * axes;
        float largest = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        // Scales the largest remaining component to 1 or -1. With strength (0, 0, 10), a masked
        // direction of (0, 0, -0.4) becomes (0, 0, -1) and swings the full 10 degrees.
        if (largest > 0) d /= largest;
        // With 5 swings the factors are 1, 0.75, 0.5 and 0.25, and the zero point set after the
        // loop completes the row. The divisor is at least 1 because of the minimum of two swings.
        float fade = fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(swings - 1) : 1;
        points[static_cast<size_t>(k)] = strength * d * fade;
    }
    // Ending on a zero offset brings the rotation back to where it was when the shake began, with
    // or without fading.
    points.back() = Vector3(0);
}

template <class T>
TweenHandle MakeValueTween(TweenOwner owner, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                           float duration) {
    // Checked before a record is taken, since the manager calls both functions without testing
    // them. The empty handle returned here ignores the calls chained onto it.
    if (!getter || !setter) {
        Log::Error("Tween::To needs a getter and a setter");
        return {};
    }
    TweenManager& m = ManagerOf(owner);
    constexpr bool isFloat = std::is_same_v<T, float>;
    TweenRecord& r = m.Create(isFloat ? TweenKind::Float : TweenKind::Int, owner.object(), nullptr, duration);
    if constexpr (isFloat) {
        r.getFloat = std::move(getter);
        r.setFloat = std::move(setter);
        r.to.x = endValue;
    } else {
        r.getInt = std::move(getter);
        r.setInt = std::move(setter);
        r.toInt = endValue;
    }
    return m.Handle(r);
}

// A tween of a component's own value: the component is its owner.
TweenHandle TargetTween(Component& target, TweenKind kind, const Vector4& endValue, float duration) {
    TweenManager& m = target.world().Tweens();
    TweenRecord& r = m.Create(kind, target, &target, duration);
    r.to = endValue;
    return m.Handle(r);
}

}  // namespace

TweenOwner::TweenOwner(Component& c) : object_(&c), world_(&c.world()) {}
TweenOwner::TweenOwner(SceneObject& o) : object_(&o), world_(&o.world()) {}

TweenHandle Tween::ToFloat(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                           float endValue, float duration) {
    return MakeValueTween(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::ToInt(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter,
                         int endValue, float duration) {
    return MakeValueTween(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::Scale(Transform& transform, const Vector3& endValue, float duration) {
    return TargetTween(transform, TweenKind::Scale, Vector4(endValue, 0), duration);
}

TweenHandle Tween::Fade(Graphic& graphic, float endAlpha, float duration) {
    return TargetTween(graphic, TweenKind::Fade, Vector4(endAlpha, 0, 0, 0), duration);
}

TweenHandle Tween::AnchorPos(RectTransform& rect, const Vector2& endValue, float duration) {
    return TargetTween(rect, TweenKind::AnchorPos, Vector4(endValue, 0, 0), duration);
}

TweenHandle Tween::AnchorPosY(RectTransform& rect, float endY, float duration) {
    return TargetTween(rect, TweenKind::AnchorPosY, Vector4(endY, 0, 0, 0), duration);
}

TweenHandle Tween::ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    TweenManager& m = ManagerOf(transform);
    // `to` stays unset: a shake is driven by its points and the rest rotation read at its
    // beginning.
    TweenRecord& r = m.Create(TweenKind::ShakeRotation, transform, &transform, duration);
    BuildShake(r.shakePoints, duration, strength, vibrato, randomness, fadeOut);
    return m.Handle(r);
}

int Tween::KillAll(TweenOwner owner, bool complete) { return ManagerOf(owner).KillAll(owner.object(), complete); }

}  // namespace engine
