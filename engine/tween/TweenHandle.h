#pragma once
// A weak handle to one tween. Every call on a handle whose tween has been killed (its owner
// destroyed included) or whose world is gone does nothing, and the queries answer false.
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Game seconds before the tween begins; the start value is read when it begins.
    TweenHandle& SetDelay(float seconds);
    // Off: a completed tween stays, at its end value, until it is restarted or killed.
    TweenHandle& SetAutoKill(bool on);
    // Called at every completion (again after a restart), before the kill callback.
    TweenHandle& OnComplete(std::function<void()> fn);
    // Called once when the tween is killed, by a call or by completing with auto-kill on; not
    // when its owner is destroyed, as the callback usually belongs to that owner.
    TweenHandle& OnKill(std::function<void()> fn);
    TweenHandle& Pause();
    TweenHandle& Play();
    // Back to the start value at once (when it has begun), then plays again, delay included.
    TweenHandle& Restart();
    // With `complete`, jumps to the end value and calls the complete callback first.
    void Kill(bool complete = false);

    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation);
    TweenRecord* Record() const;

    Ref<TweenManager> manager_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
