#pragma once
// The tweens of one world, advanced in the world's tween phase by the scaled frame time (so
// they stand still at time scale 0). Records are pooled: once the pool has grown to the
// number of tweens alive at once, stepping, creating and killing allocate nothing (unless a
// callback or getter is too large for std::function's own storage).
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

enum class TweenKind : uint8_t { Float, Int, Scale, Fade, AnchorPos, AnchorPosY, ShakeRotation };

// One pooled tween. A released record keeps its callbacks until the end of the step, so a
// callback that kills its own tween (or creates others) never destroys itself mid-call.
struct TweenRecord {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool inUse = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::Linear;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;  // delay included
    Ref<Object> owner;
    Object* target = nullptr;  // the tweened component, valid while the owner lives
    Vector4 from{0, 0, 0, 0};
    Vector4 to{0, 0, 0, 0};
    Quaternion base{1, 0, 0, 0};  // a shake's rest rotation
    int fromInt = 0;
    int toInt = 0;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::vector<Vector3> shakePoints;  // Euler offsets in degrees; the last one is zero
};

class TweenManager : public Object {
public:
    // Ease of every new tween but shakes, which run linearly.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    void Step(float dt);

    // A fresh record owned by `owner`, playing from the next step.
    TweenRecord& Create(TweenKind kind, Object& owner, Object* target, float duration);
    TweenHandle Handle(const TweenRecord& r) { return TweenHandle(this, r.index, r.generation); }
    TweenRecord* Find(uint32_t index, uint32_t generation);
    int KillAll(const Object& owner, bool complete);
    void Kill(uint32_t index, bool complete);
    void Restart(uint32_t index);

    size_t ActiveCount() const;
    size_t PoolSize() const { return records_.size(); }

private:
    void Advance(uint32_t index, float dt);
    void Begin(TweenRecord& r);
    void Apply(TweenRecord& r, float eased);
    // Jumps to the end and runs the complete callback; false when that killed the tween.
    bool Finish(uint32_t index);
    void Release(uint32_t index);
    void Reclaim();

    std::deque<TweenRecord> records_;  // stable addresses: callbacks may create tweens mid-step
    std::vector<uint32_t> active_;     // in creation order, so a newer tween of a value wins
    std::vector<uint32_t> released_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
