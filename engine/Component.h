#pragma once
// A component: behaviour attached to a scene object. The world calls its hooks at the
// moments of the frame loop; the execution order (lower first, default 0) orders the
// creation, enable and first-frame steps within a batch and the per-frame steps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/Assert.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;

// Engine systems that the world advances in passes of their own after the routines, in this
// order, so their place in the frame never depends on when their components were created.
enum class SystemPass : uint8_t { None, Animators, Particles, Audio };
inline constexpr size_t kSystemPassCount = 4;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    // A destroyed component's memory lives to the end of the frame, so using it seems to work
    // until then: a raw pointer kept past its target. Routines and delayed calls pass here too.
    Transform& transform() const {
        ENGINE_ASSERT(!destroyed_, "a destroyed component used");
        return *transform_;
    }
    World& world() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, created, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual int ExecutionOrder() const { return 0; }

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    virtual void OnParticlesStopped() {}
    virtual void OnAnimationEvent(const std::string& /*name*/) {}
    virtual void OnDestroy() {}

    // Routines: StartRoutine ones end when this component is destroyed; timed ones also
    // when its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    RoutineId StartTimedRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by name: a method registered under a name, called once after N seconds
    // of game time.
    void RegisterCall(const std::string& name, std::function<void()> fn);
    void CallLater(const std::string& name, float seconds);
    bool RunRegisteredCall(const std::string& name);

    // The hooks a component class (or a base between it and Component) overrides: each
    // per-frame pass walks only the components that have its hook, and contacts are told only
    // to those that have a contact hook.
    enum Hooks : uint8_t {
        kPhysicsStepHook = 1,
        kFrameHook = 2,
        kAfterFrameHook = 4,
        kContactHooks = 8,
        kAllHooks = 15,
    };
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Hook = void (Component::*)();
        using ContactHook = void (Component::*)(Collider&);
        const bool contacts = !std::is_same_v<decltype(&T::OnContactBegin), ContactHook> ||
                              !std::is_same_v<decltype(&T::OnContactStay), ContactHook> ||
                              !std::is_same_v<decltype(&T::OnContactEnd), ContactHook>;
        return (std::is_same_v<decltype(&T::OnPhysicsStep), Hook> ? 0 : kPhysicsStepHook) |
               (std::is_same_v<decltype(&T::OnFrame), Hook> ? 0 : kFrameHook) |
               (std::is_same_v<decltype(&T::OnAfterFrame), Hook> ? 0 : kAfterFrameHook) |
               (contacts ? kContactHooks : 0);
    }
    uint8_t HooksOfClass() const { return hooks_; }

protected:
    // An engine system names its pass here (fixed per class) and is stepped through
    // OnSystemStep in it, once a frame, while it is live and has had its first frame.
    virtual SystemPass Pass() const { return SystemPass::None; }
    virtual void OnSystemStep() {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, kept here for the hot paths that ask
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;      // OnEnable has run without a matching OnDisable
    bool started_ = false;   // OnFirstFrame has run
    bool queuedStart_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = kAllHooks;  // set from the class by SceneObject::AddComponent
    uint64_t seq_ = 0;
    int order_ = 0;
    std::unordered_map<std::string, std::function<void()>> calls_;
};

}  // namespace engine
