#pragma once
// The world: every scene object, the frame loop, time, the routine scheduler, delayed calls,
// scene loading, the primary pointer and the physics world. One world is current at a time.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ScratchLists.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

class Camera;
class PhysicsWorld;
class Component;
class TweenManager;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // --- objects ---------------------------------------------------------------------
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Builds a template at its own authored pose (or the given one) and runs the creation
    // and enable steps of its active components, in execution order, before returning.
    SceneObject& Instantiate(const TemplateRef& t, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const TemplateRef& t, const Vector3& pos, const Quaternion& rot,
                             SceneObject* parent = nullptr);
    // A fresh build of the template `source` came from, at the top level, at its world pose.
    SceneObject* Copy(const SceneObject& source);
    // Disables and unhooks the object and its children at once; frees them at frame end.
    void Destroy(SceneObject* obj);
    SceneObject* Find(std::string_view path) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever an object leaves its parent or is put under another, so what depends
    // on the tree's shape (how deep an object sits) is worked out again only then.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    // Changes whenever an object moves to another layer.
    uint64_t LayerVersion() const { return layerVersion_; }

    template <class T>
    T* FindComponentOfType(bool includeInactive = false) const {
        for (auto* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Objects made while a batch is open run their creation steps together, sorted by
    // execution order, when the outermost batch closes.
    class Batch {
    public:
        explicit Batch(World& w) : w_(w) { ++w_.batchDepth_; }
        ~Batch() { w_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& w_;
    };

    // --- scenes ----------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
    // Loads the scene again at the end of the current frame.
    void RequestSceneLoad() { loadPending_ = true; }
    // Destroys every object not marked to survive loads and builds the scene now. For use
    // outside the frame (start-up, tests); inside a frame use RequestSceneLoad.
    void LoadSceneNow();
    int SceneLoadCount() const { return sceneLoads_; }

    // --- frame loop ------------------------------------------------------------------
    void Step(float dt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    PointerInput& pointer() { return pointer_; }
    void SetPointerSource(PointerSource* s) { pointerSource_ = s; }
    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 s) { screenSize_ = s; }

    Camera* MainCamera() const;
    PhysicsWorld& physics() { return *physics_; }
    // This world's tweens, stepped in the tween phase.
    TweenManager& Tweens() { return *tweens_; }

    // Registration points for engine systems that are not components: the tween phase
    // (after the animator, particle and audio passes) and the late phase (after the
    // after-frame hooks, before rendering: virtual cameras and the camera brain). A step gets
    // the scaled frame time; steps run in the order they were added. A step added while its
    // phase runs first runs in the next frame; a removed one never runs again.
    using StepId = uint32_t;
    StepId AddTweenStep(std::function<void(float)> step) { return AddStep(FramePhase::Tweens, std::move(step)); }
    StepId AddLateStep(std::function<void(float)> step) { return AddStep(FramePhase::Late, std::move(step)); }
    void RemoveStep(StepId id);
    void SetRenderHook(std::function<void()> render) { render_ = std::move(render); }

    // --- routines and delayed calls (used through Component) ------------------------
    RoutineId StartRoutine(Component& owner, Routine routine, bool timed);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(Component& owner, bool timedOnly);
    size_t RoutineCount() const { return routines_.size(); }
    // Room for `count` routines running at once (their records and frames), so that
    // starting them later allocates nothing.
    void ReserveRoutines(int count);
    // The frame whose update phase comes next: this one until its routines have run.
    int64_t NextUpdateFrame() const { return time_.frameCount + (routinesRanFrame_ == time_.frameCount ? 1 : 0); }
    void CallLater(Component& owner, const std::string& name, float seconds);

    // Cameras register themselves while enabled.
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry;
    struct DelayedCall;
    enum class FramePhase : uint8_t { Tweens, Late };
    struct PhaseStep {
        StepId id = 0;
        FramePhase phase = FramePhase::Tweens;
        bool removed = false;  // freed at frame end, so a step may remove itself
        std::function<void(float)> run;
    };

    StepId AddStep(FramePhase phase, std::function<void(float)> step);
    void RunSteps(FramePhase phase);
    void RunSystemPass(SystemPass pass);
    // The per-frame hooks in execution order, each over the components whose class has it.
    enum HookPass : size_t { kPhysicsStepPass, kFramePass, kAfterFramePass, kHookPassCount };
    void RunOrdered(HookPass pass);

    void EndBatch();
    void OnAttached(Component* c);
    static bool RunsBefore(const Component* a, const Component* b);
    void RunCreation(std::span<Component*> list);
    void Activate(SceneObject* obj);
    void Deactivate(SceneObject* obj);
    void CollectSubtree(SceneObject* obj, std::vector<SceneObject*>& out, bool activeOnly) const;
    void QueueStart(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MergePending();
    void RunStarts();
    void RunPhysicsStep();
    void RunRoutines();
    // Ended routines' records go to the spare list for the next start.
    void RecycleEndedRoutines();
    void RunDelayedCalls();
    void FreeDestroyed();
    void Detach(SceneObject* obj);
    void AttachTo(SceneObject* obj, SceneObject* parent);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    uint64_t hierarchyVersion_ = 0;
    uint64_t layerVersion_ = 0;
    std::vector<SceneObject*> graveyard_;

    // Per hook pass, the components whose class has that hook, sorted by (order, seq);
    // destroyed ones removed at frame end.
    std::array<std::vector<Component*>, kHookPassCount> ordered_;
    std::vector<Component*> pendingOrdered_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> batchList_;
    // Activation, deactivation and creation gather into these instead of fresh lists.
    ScratchLists<SceneObject*> objectScratch_;
    ScratchLists<Component*> componentScratch_;
    int batchDepth_ = 0;
    uint64_t nextSeq_ = 1;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    uint64_t nextRoutineId_ = 1;
    int64_t routinesRanFrame_ = -1;
    std::vector<std::unique_ptr<DelayedCall>> delayed_;

    SceneBuilder sceneBuilder_;
    bool loadPending_ = false;
    int sceneLoads_ = 0;
    bool stepping_ = false;  // inside Step, which must not be entered again

    TimeState time_;
    PointerInput pointer_;
    PointerSource* pointerSource_ = nullptr;
    Vector2 screenSize_{1080, 1920};
    std::vector<Camera*> cameras_;
    std::unique_ptr<PhysicsWorld> physics_;
    // Live engine systems by pass, in creation order; destroyed ones leave at frame end.
    std::array<std::vector<Component*>, kSystemPassCount> systems_;
    std::vector<std::unique_ptr<PhaseStep>> steps_;  // stable while a step adds another
    StepId nextStepId_ = 1;
    bool stepsRemoved_ = false;
    std::unique_ptr<TweenManager> tweens_;
    std::function<void()> render_;
    World* previous_ = nullptr;
};

}  // namespace engine
