/*
 * Keeps a component's enabled flag in step with the world, and hands its routines and delayed
 * calls to that world. Named functions are stored here, while the world keeps the time.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// object_ is null while a constructor runs, so neither this nor StartRoutine or CallLater can be
// used there.
World& Component::world() const {
    ENGINE_ASSERT(!destroyed_, "a destroyed component used");
    return object_->world();
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    ENGINE_ASSERT(!destroyed_, "a destroyed component used");
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, so a change made before creation or on an inactive object is
    // kept without running a hook here.
    if (destroyed_ || !object_ || !object_->ActiveInHierarchy() || !created_) return;
    if (on && !live_)
        world().EnableComponent(this);
    else if (!on && live_)
        world().DisableComponent(this);
}

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine), false); }
RoutineId Component::StartTimedRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine), true);
}
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutinesOf(*this, false); }

// Registering a name again replaces its earlier function.
void Component::RegisterCall(const std::string& name, std::function<void()> fn) { calls_[name] = std::move(fn); }
void Component::CallLater(const std::string& name, float seconds) { world().CallLater(*this, name, seconds); }
// The name is looked up at this moment, so the latest registration runs; an unknown name gives
// false.
bool Component::RunRegisteredCall(const std::string& name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return false;
    auto fn = it->second;  // the call may re-register itself
    fn();
    return true;
}

}  // namespace engine
