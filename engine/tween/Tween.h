#pragma once
// Making tweens. Every tween has an owner (a component or a scene object) and lives in the
// owner's world: it is killed, without callbacks, once the owner is destroyed. A new tween
// plays at once with the default ease, reads its start value when it begins (after its
// delay) and is killed when it completes unless auto-kill is turned off.
//
//     Tween::To<int>(*this, [this] { return shown; }, [this](int v) { shown = v; }, 95, 0.5f)
//         .SetEase(Ease::OutCubic)
//         .OnKill([this] { running = false; });
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class Graphic;
class Object;
class RectTransform;
class SceneObject;
class Transform;
class World;

// What a tween belongs to: a component or a scene object, and through it the world.
class TweenOwner {
public:
    TweenOwner(Component& c);
    TweenOwner(SceneObject& o);
    Object& object() const { return *object_; }
    World& world() const { return *world_; }

private:
    Object* object_;
    World* world_;
};

class Tween {
public:
    // A value read through `getter` and written through `setter`; ints are rounded to the
    // nearest (halves away from zero).
    template <class T>
        requires std::same_as<T, float> || std::same_as<T, int>
    static TweenHandle To(TweenOwner owner, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        if constexpr (std::same_as<T, float>)
            return ToFloat(owner, std::move(getter), std::move(setter), endValue, duration);
        else
            return ToInt(owner, std::move(getter), std::move(setter), endValue, duration);
    }

    // The local scale.
    static TweenHandle Scale(Transform& transform, const Vector3& endValue, float duration);
    // The colour's alpha of an image (or any UI graphic).
    static TweenHandle Fade(Graphic& graphic, float endAlpha, float duration);
    static TweenHandle AnchorPos(RectTransform& rect, const Vector2& endValue, float duration);
    // The anchored y alone; x stays free for others.
    static TweenHandle AnchorPosY(RectTransform& rect, float endY, float duration);
    // Swings the local rotation about where it was when the shake began and ends there:
    // `strength` is the largest swing per axis in degrees, `vibrato` the swings per second,
    // `randomness` (0..180 degrees) how far each swing's direction may stray from straight
    // back, `fadeOut` shrinks the swings towards the end. The swings are drawn from the
    // shared random generator when the shake is made, so a restart replays the same shake.
    static TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Kills every tween of the owner; returns how many.
    static int KillAll(TweenOwner owner, bool complete = false);

private:
    static TweenHandle ToFloat(TweenOwner owner, std::function<float()> getter,
                               std::function<void(float)> setter, float endValue, float duration);
    static TweenHandle ToInt(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter,
                             int endValue, float duration);
};

}  // namespace engine
