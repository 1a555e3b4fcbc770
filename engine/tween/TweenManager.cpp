/*
 * Runs tweens from a pool of records: Create takes one, Step advances it through its delay, start
 * reading, eased writes and completion, and Reclaim resets it for reuse. Setters and callbacks may
 * create, kill or restart tweens while a step is running. For that reason killing just marks a
 * record released, and the clean-up waits for the end of Step. Code that goes on after a callback
 * checks the generation to learn whether its tween is still the same one.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Exactly the end value at eased progress 1, whatever rounding the blend would give.
template <class T>
T Mix(const T& from, const T& to, float eased) {
    return eased == 1 ? to : from + (to - from) * eased;
}

Vector3 ShakeOffset(const std::vector<Vector3>& points, float eased) {
    const size_t n = points.size();
    if (n == 0) return Vector3(0);
    float pos = math::Clamp01(eased) * static_cast<float>(n);
    // Progress 1 gives a position equal to n, one past the last index; capped, it blends fully to
    // the last point.
    size_t k = std::min(static_cast<size_t>(pos), n - 1);
    Vector3 prev = k > 0 ? points[k - 1] : Vector3(0);
    return Mix(prev, points[k], math::Clamp01(pos - static_cast<float>(k)));
}

}  // namespace

TweenRecord& TweenManager::Create(TweenKind kind, Object& owner, Object* target, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back().index = index;
    }
    // The fields not set here hold their defaults, because the record is either new or was reset
    // by Reclaim.
    TweenRecord& r = records_[index];
    r.inUse = true;
    r.kind = kind;
    r.ease = kind == TweenKind::ShakeRotation ? Ease::Linear : kDefaultEase;
    r.duration = std::max(0.0f, duration);
    r.owner = Ref<Object>(&owner);
    r.target = target;
    active_.push_back(index);
    return r;
}

TweenRecord* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    TweenRecord& r = records_[index];
    // A tween whose owner is gone counts as killed at once, though its record goes at the next step.
    return (r.inUse && r.generation == generation && r.owner) ? &r : nullptr;
}

// Includes tweens whose owner is gone until the next step releases them, although Find already
// treats those as dead.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) { return r.inUse; }));
}

void TweenManager::Step(float dt) {
    // Tweens made during this step (by callbacks) wait for the next one.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        // Copied out by value, as a callback that creates a tween may make `active_` reallocate.
        uint32_t index = active_[i];
        if (records_[index].inUse) Advance(index, dt);
    }
    // Keeps the remaining tweens in creation order. It goes together with Reclaim: an index
    // becomes free for reuse once `active_` has dropped it, otherwise a reused record would be
    // listed twice and advanced twice per step.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](uint32_t i) { return !records_[i].inUse; }),
                  active_.end());
    Reclaim();
}

void TweenManager::Advance(uint32_t index, float dt) {
    TweenRecord& r = records_[index];
    if (!r.owner) {  // the owner is gone: drop silently, its setter and callbacks with it
        Release(index);
        return;
    }
    if (!r.playing || r.complete || dt <= 0) return;
    r.elapsed += dt;
    if (r.elapsed < r.delay) return;
    if (!r.started) Begin(r);
    // Time past the delay counts in the same step: with delay 0.2, duration 0.5 and 0.45 elapsed,
    // t is 0.5. A zero duration completes as soon as the delay is over.
    float t = r.duration > 0 ? (r.elapsed - r.delay) / r.duration : 1;
    if (t < 1) {
        Apply(r, EvaluateEase(r.ease, t));
        return;
    }
    // The complete callback may have killed the tween, which makes Finish false, or restarted it,
    // which clears `complete`. In both cases there is nothing to kill here.
    if (Finish(index) && r.complete && r.autoKill) Kill(index, false);
}

void TweenManager::Begin(TweenRecord& r) {
    // Stays set over a restart, so the start value is read once per tween and a restart returns to
    // that same value.
    r.started = true;
    switch (r.kind) {
        case TweenKind::Float: r.from.x = r.getFloat(); break;
        case TweenKind::Int: r.fromInt = r.getInt(); break;
        case TweenKind::Scale: r.from = Vector4(static_cast<Transform*>(r.target)->LocalScale(), 0); break;
        case TweenKind::Fade: r.from.x = static_cast<Graphic*>(r.target)->color.a; break;
        case TweenKind::AnchorPos: {
            Vector2 p = static_cast<RectTransform*>(r.target)->anchoredPosition;
            r.from = Vector4(p, 0, 0);
            break;
        }
        case TweenKind::AnchorPosY: r.from.x = static_cast<RectTransform*>(r.target)->anchoredPosition.y; break;
        case TweenKind::ShakeRotation: r.base = static_cast<Transform*>(r.target)->LocalRotation(); break;
    }
}

void TweenManager::Apply(TweenRecord& r, float eased) {
    switch (r.kind) {
        case TweenKind::Float: r.setFloat(Mix(r.from.x, r.to.x, eased)); break;
        case TweenKind::Int: {
            // Computed in double, because the difference of two ints can overflow an int and a
            // float cannot hold every int. From 10 to 95 at 0.5 this is 52.5, which rounds to 53.
            double v = eased == 1 ? r.toInt
                                  : r.fromInt + (static_cast<double>(r.toInt) - r.fromInt) * eased;
            r.setInt(static_cast<int>(std::lround(v)));
            break;
        }
        case TweenKind::Scale:
            static_cast<Transform*>(r.target)->SetLocalScale(Vector3(Mix(r.from, r.to, eased)));
            break;
        case TweenKind::Fade: static_cast<Graphic*>(r.target)->color.a = Mix(r.from.x, r.to.x, eased); break;
        case TweenKind::AnchorPos:
            static_cast<RectTransform*>(r.target)->anchoredPosition = Vector2(Mix(r.from, r.to, eased));
            break;
        case TweenKind::AnchorPosY:
            static_cast<RectTransform*>(r.target)->anchoredPosition.y = Mix(r.from.x, r.to.x, eased);
            break;
        case TweenKind::ShakeRotation: {
            Vector3 off = ShakeOffset(r.shakePoints, eased);
            // The offset is multiplied onto the stored rest rotation, not the current one, so
            // swings do not accumulate and the zero offset at the end restores the rest rotation.
            static_cast<Transform*>(r.target)->SetLocalRotation(r.base * math::Euler(off.x, off.y, off.z));
            break;
        }
    }
}

bool TweenManager::Finish(uint32_t index) {
    TweenRecord& r = records_[index];
    const uint32_t generation = r.generation;
    // Set before the setter and callback run, so a completing kill made from inside them does not
    // finish the tween a second time.
    r.complete = true;
    Apply(r, 1);
    // The setter called by Apply may already have killed the tween, hence the test before the
    // callback as well as after it.
    if (r.onComplete && r.inUse && r.generation == generation) r.onComplete();
    return r.inUse && r.generation == generation;
}

void TweenManager::Kill(uint32_t index, bool complete) {
    TweenRecord& r = records_[index];
    if (!r.inUse) return;
    if (!r.owner) {
        Release(index);
        return;
    }
    if (complete && !r.complete) {
        // A tween killed during its delay has not read its start yet. A shake would otherwise end
        // on the default rotation instead of the object's own.
        if (!r.started) Begin(r);
        if (!Finish(index)) return;
    }
    // Released first, so the callback sees a dead handle and cannot kill twice; the callback
    // itself lives on until the end of the step.
    Release(index);
    if (r.onKill) r.onKill();
}

int TweenManager::KillAll(const Object& owner, bool complete) {
    int killed = 0;
    // Tweens a kill callback makes are not among them.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        // Tweens that an earlier callback in this loop has killed are skipped and not counted.
        if (!r.inUse || r.owner.raw() != &owner) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

// Expects the index of a live tween, which the handle checks first. The delay runs again because
// `elapsed` includes it.
void TweenManager::Restart(uint32_t index) {
    TweenRecord& r = records_[index];
    r.elapsed = 0;
    r.complete = false;
    r.playing = true;
    // A tween that has not begun has no start value to go back to, so its target is left
    // untouched.
    if (r.started && r.owner) Apply(r, 0);
}

void TweenManager::Release(uint32_t index) {
    TweenRecord& r = records_[index];
    r.inUse = false;
    // Makes existing handles to this tween stale at once, before the record is reset.
    ++r.generation;
    // Callers release a record just while it is in use, so an index is queued once per life and
    // cannot enter the free list twice.
    released_.push_back(index);
}

void TweenManager::Reclaim() {
    for (uint32_t index : released_) {
        TweenRecord& r = records_[index];
        // Fresh defaults, but the identity stays and the shake storage keeps its capacity.
        std::vector<Vector3> points = std::move(r.shakePoints);
        points.clear();
        const uint32_t generation = r.generation;
        // This is where the old getters, setters and callbacks are destroyed, after the step's
        // calls into them have returned.
        r = TweenRecord{};
        r.index = index;
        r.generation = generation;
        r.shakePoints = std::move(points);
        free_.push_back(index);
    }
    released_.clear();
}

}  // namespace engine
