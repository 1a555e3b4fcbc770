#pragma once
// The "Show" and "Hide" triggers every animated panel fires, by ids made once per process.
#include "engine/animation/Animator.h"

namespace game::ShowHideTriggers {

inline int ShowId() {
    static const int id = engine::Animator::StringToHash("Show");
    return id;
}
inline int HideId() {
    static const int id = engine::Animator::StringToHash("Hide");
    return id;
}
// Fires "Show" or "Hide" on the animator, when there is one.
inline void Fire(engine::Animator* animator, bool show) {
    if (animator) animator->SetTrigger(show ? ShowId() : HideId());
}

}  // namespace game::ShowHideTriggers
