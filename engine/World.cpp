/*
 * Owns the objects of a scene and runs their hooks, routines, delayed calls and physics in a fixed
 * order from Step. An attached component goes through creation and enabling at once or when the
 * outermost batch ends, then waits in the start queue for its first frame before per-frame hooks
 * reach it. Hooks may create, destroy or disable things at nearly any point, so destruction only
 * marks objects and the loops check flags. Memory and list entries go in FreeDestroyed, near the
 * end of a frame, which keeps raw pointers valid until then.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// The world the static Time functions read. A new world takes the place over; Step and
// StartRoutine switch to their own world while they run.
World* gCurrent = nullptr;
}  // namespace

// An entry counts as ended when cancelled is set, also after a normal finish. It may be reused
// once it is also not running and its handle is null.
struct World::RoutineEntry {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool timed = false;
    bool cancelled = false;
    bool running = false;
    bool finished = false;
};

struct World::DelayedCall {
    Ref<Component> owner;
    std::string name;
    double at = 0;
    int64_t frame = 0;
};

World::World() : physics_(std::make_unique<PhysicsWorld>(*this)), tweens_(std::make_unique<TweenManager>()) {
    AddTweenStep([this](float dt) { tweens_->Step(dt); });
    // The earlier world is remembered so that the destructor can put it back if this one is still
    // current.
    previous_ = gCurrent;
    gCurrent = this;
}

// Coroutine frames go first, while the objects their locals may refer to still exist. Objects go
// before the physics world, so it is still there when component destructors run. If another world
// was current, it stays current.
World::~World() {
    World* saved = gCurrent;
    gCurrent = this;
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    // Tear down without running hooks of objects still alive.
    objects_.clear();
    physics_.reset();
    gCurrent = (saved == this) ? previous_ : saved;
}

World& World::Current() {
    ENGINE_ASSERT(gCurrent, "no world exists");
    return *gCurrent;
}
World* World::CurrentOrNull() { return gCurrent; }

// --- objects -----------------------------------------------------------------------

SceneObject& World::CreateObject(const std::string& name, SceneObject* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject* o = obj.get();
    o->name_ = name;
    o->world_ = this;
    objects_.push_back(std::move(obj));
    // The transform is put in by hand instead of through Attach, so it gets no sequence number,
    // creation hook or place in the hook lists. It is always the first component.
    auto t = std::make_unique<Transform>();
    t->object_ = o;
    t->transform_ = t.get();
    t->created_ = true;
    o->transform_ = t.get();
    o->components_.push_back(std::move(t));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return *o;
}

SceneObject& World::Instantiate(const TemplateRef& t, SceneObject* parent) {
    ENGINE_ASSERT(t, "instantiating a null template");
    return Instantiate(t, t->position, t->rotation, parent);
}

SceneObject& World::Instantiate(const TemplateRef& t, const Vector3& pos, const Quaternion& rot,
                                SceneObject* parent) {
    ENGINE_ASSERT(t, "instantiating a null template");
    // While the batch is open, components only collect, so creation hooks see the finished tree at
    // its final pose and under its parent. Inside an outer batch they wait for that one to end.
    Batch batch(*this);
    SceneObject& root = CreateObject(t->name, nullptr);
    root.template_ = t;
    if (t->build) t->build(root);
    root.transform().SetPosition(pos);
    root.transform().SetRotation(math::OrIdentity(rot));
    // Parenting comes after posing and keeps the world pose, so pos and rot are world values even
    // with a parent.
    if (parent) root.transform().SetParent(&parent->transform(), true);
    return root;
}

// Only the world position and rotation come from the source; changes made to it since it was
// built, its scale and its parent are not carried over. Without a template the result is null.
SceneObject* World::Copy(const SceneObject& source) {
    if (!source.template_) return nullptr;
    Vector3 p = source.transform().Position();
    Quaternion q = source.transform().Rotation();
    return &Instantiate(source.template_, p, q, nullptr);
}

// Parents come before their children. With activeOnly, an object whose own flag is off hides its
// whole subtree, but the flags above obj are not looked at.
void World::CollectSubtree(SceneObject* obj, std::vector<SceneObject*>& out, bool activeOnly) const {
    if (activeOnly && !obj->activeSelf_) return;
    out.push_back(obj);
    for (auto* c : obj->children_) CollectSubtree(c, out, activeOnly);
}

// Works in three passes over the subtree: disable everything, then run OnDestroy, then mark the
// objects. OnDisable hooks of the first pass thus run before any OnDestroy of this call. Nothing
// is freed here, so callers up the stack may still hold pointers into the tree.
void World::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    std::vector<SceneObject*> all;
    CollectSubtree(obj, all, false);
    // By index: a hook may add components to an object of the tree.
    for (auto* o : all)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->live_) DisableComponent(c);
        }
    for (auto* o : all) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (c->live_) DisableComponent(c);  // added and enabled by an earlier hook
            // OnDestroy pairs with OnCreate: a component whose object was never active gets
            // neither.
            if (c->created_) c->OnDestroy();
            c->destroyed_ = true;
            StopRoutinesOf(*c, false);
            c->MarkDead();
        }
    }
    for (auto* o : all) {
        o->destroyed_ = true;
        o->MarkDead();
    }
    // Only the top object is unlinked. The links inside the destroyed tree stay until the memory
    // is freed.
    Detach(obj);
    graveyard_.push_back(obj);
}

// Leaves the object in no list at all, neither a parent's nor the roots. AttachTo must follow
// unless the object is being destroyed.
void World::Detach(SceneObject* obj) {
    ++hierarchyVersion_;
    if (obj->parent_) {
        auto& ch = obj->parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), obj), ch.end());
        obj->parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
    }
    obj->transform().MarkStale();  // its world pose is now its local one
}

void World::AttachTo(SceneObject* obj, SceneObject* parent) {
    ++hierarchyVersion_;
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
    } else {
        obj->parent_ = nullptr;
        roots_.push_back(obj);
    }
    obj->transform().MarkStale();
}

// Accepts one leading slash. Each root of the first name is tried in turn: for "A/B" with two
// roots named A, the second is searched if the first has no B.
SceneObject* World::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name_ != first || r->destroyed_) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

// --- creation, activation ----------------------------------------------------------

// Hooks run by execution order, then by attachment. Sequence numbers are unique, so this is a
// total order and a plain sort keeps attachment order without a stable sort's buffer.
bool World::RunsBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->seq_ < b->seq_;
}

void World::OnAttached(Component* c) {
    c->seq_ = nextSeq_++;
    c->order_ = c->ExecutionOrder();
    if (c->object_->destroyed_) {
        // Too late for this object: the component is dead at once, runs no hook, and is
        // freed with its object; no list of the frame loop may keep it.
        c->destroyed_ = true;
        c->MarkDead();
        return;
    }
    // Waits here because a hook pass may be walking the ordered lists right now; MergePending
    // sorts it in before the next pass. System lists take the component directly and so stay in
    // attachment order.
    pendingOrdered_.push_back(c);
    if (SystemPass pass = c->Pass(); pass != SystemPass::None) systems_[static_cast<size_t>(pass)].push_back(c);
    if (batchDepth_ > 0) {
        batchList_.push_back(c);
    } else {
        // Outside a batch, OnCreate and OnEnable have already run when AddComponent returns,
        // provided the object is active and the component enabled.
        Component* one[] = {c};
        RunCreation(one);
    }
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // The list is swapped out first because the hooks may attach components in batches of their
    // own, which would change batchList_ during the walk.
    std::vector<Component*> list = componentScratch_.Take();
    list.swap(batchList_);
    RunCreation(list);
    componentScratch_.Give(std::move(list));
}

// Each component gets OnCreate and then OnEnable before the next one's turn. With execution orders
// 10, 0, 10 in attachment order, the second runs first, then the first, then the third. Components
// on inactive objects are passed over and get their creation when Activate reaches them.
void World::RunCreation(std::span<Component*> list) {
    std::sort(list.begin(), list.end(), RunsBefore);
    for (Component* c : list) {
        if (c->destroyed_ || !c->object_->ActiveInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        // Checked again because OnCreate may have destroyed or deactivated the object, or already
        // caused this component to be enabled.
        if (c->destroyed_ || !c->object_->ActiveInHierarchy()) continue;
        if (c->enabled_ && !c->live_) EnableComponent(c);
    }
}

void World::EnableComponent(Component* c) {
    // Set before the hook, so that if OnEnable deactivates the object, Deactivate finds the
    // component live and runs its OnDisable.
    c->live_ = true;
    if (auto* cam = dynamic_cast<Camera*>(c)) RegisterCamera(cam);
    c->OnEnable();
    QueueStart(c);
}

void World::DisableComponent(Component* c) {
    // Cleared before the hook, so a Deactivate or Destroy called from OnDisable doesn't run it a
    // second time.
    c->live_ = false;
    if (auto* cam = dynamic_cast<Camera*>(c)) UnregisterCamera(cam);
    c->OnDisable();
}

void World::QueueStart(Component* c) {
    // The first frame happens once in a component's life. The queued flag prevents a double entry
    // when it is disabled and enabled again before RunStarts.
    if (c->started_ || c->queuedStart_) return;
    c->queuedStart_ = true;
    startQueue_.push_back(c);
}

void World::Activate(SceneObject* obj) {
    std::vector<SceneObject*> objs = objectScratch_.Take();
    CollectSubtree(obj, objs, true);
    std::vector<Component*> list = componentScratch_.Take();
    // Components are gathered before any hook runs, since a hook may add to the vectors walked
    // here. What it adds goes through OnAttached by itself.
    for (auto* o : objs)
        for (auto& c : o->components_)
            if (c.get() != o->transform_) list.push_back(c.get());
    objectScratch_.Give(std::move(objs));
    RunCreation(list);
    componentScratch_.Give(std::move(list));
}

void World::Deactivate(SceneObject* obj) {
    std::vector<SceneObject*> objs = objectScratch_.Take();
    CollectSubtree(obj, objs, true);
    for (auto* o : objs)
        for (size_t i = 0; i < o->components_.size(); ++i) {  // a hook may add components
            Component* c = o->components_[i].get();
            if (c->live_) DisableComponent(c);
            // Only routines started as timed end here; the others keep running while the object is
            // inactive. This applies to disabled components too.
            StopRoutinesOf(*c, true);
        }
    objectScratch_.Give(std::move(objs));
}

// --- frame loop --------------------------------------------------------------------

void World::MergePending() {
    if (pendingOrdered_.empty()) return;
    std::vector<Component*> add = componentScratch_.Take();
    add.swap(pendingOrdered_);
    add.erase(std::remove_if(add.begin(), add.end(),
                             [](Component* c) { return c->destroyed_ || dynamic_cast<Transform*>(c); }),
              add.end());
    std::sort(add.begin(), add.end(), RunsBefore);
    for (size_t pass = 0; pass < kHookPassCount; ++pass) {
        std::vector<Component*>& list = ordered_[pass];
        // Both halves must be sorted for the merge. With orders 0, 5 in the list and 3 added, mid
        // is 2, the push gives 0, 5, 3 and the merge 0, 3, 5.
        const size_t mid = list.size();
        for (Component* c : add)
            if (c->hooks_ & (1u << pass)) list.push_back(c);
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(), RunsBefore);
    }
    componentScratch_.Give(std::move(add));
}

void World::RunStarts() {
    // Repeats until the queue is empty, so a component enabled from OnFirstFrame gets its own
    // first frame in the same frame.
    while (!startQueue_.empty()) {
        std::vector<Component*> q = componentScratch_.Take();
        q.swap(startQueue_);
        std::sort(q.begin(), q.end(), RunsBefore);
        for (Component* c : q) {
            // Cleared even when the component is skipped: one disabled before its start can then
            // be queued again by its next enabling.
            c->queuedStart_ = false;
            if (c->destroyed_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->OnFirstFrame();
        }
        componentScratch_.Give(std::move(q));
    }
}

// Hooks run for components that are live and have had their first frame; ones added
// during the pass wait for the next (they have not had their first frame yet anyway).
void World::RunOrdered(HookPass pass) {
    // MergePending picks a component's lists by testing bit 1 << pass, so each hook bit has to
    // match its pass number.
    static_assert(Component::kPhysicsStepHook == 1u << kPhysicsStepPass && Component::kFrameHook == 1u << kFramePass &&
                  Component::kAfterFrameHook == 1u << kAfterFramePass);
    static constexpr void (Component::*kHooks[])() = {&Component::OnPhysicsStep, &Component::OnFrame,
                                                       &Component::OnAfterFrame};
    MergePending();
    const std::vector<Component*>& list = ordered_[pass];
    const auto hook = kHooks[pass];
    // Attaching goes to pendingOrdered_ and removal waits for FreeDestroyed, so the list neither
    // grows nor moves during the pass.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->live_ && c->started_ && !c->destroyed_) (c->*hook)();
    }
}

void World::RunSystemPass(SystemPass pass) {
    auto& list = systems_[static_cast<size_t>(pass)];
    // Unlike the ordered lists, this one can grow while a step runs. Indexing survives the
    // reallocation, and the fixed n leaves newcomers for the next pass.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->live_ && c->started_ && !c->destroyed_) c->OnSystemStep();
    }
}

World::StepId World::AddStep(FramePhase phase, std::function<void(float)> step) {
    StepId id = nextStepId_++;
    // Held by pointer, so a step that adds another one doesn't move itself while it runs. Steps of
    // one phase run in the order they were added.
    steps_.push_back(std::make_unique<PhaseStep>(PhaseStep{id, phase, false, std::move(step)}));
    return id;
}

void World::RemoveStep(StepId id) {
    for (auto& s : steps_)
        if (s->id == id && !s->removed) {
            // Only marked, because the step may be removing itself; Step erases it after all
            // phases, when nothing walks the list.
            s->removed = true;
            stepsRemoved_ = true;
        }
}

void World::RunSteps(FramePhase phase) {
    for (size_t i = 0, n = steps_.size(); i < n; ++i) {
        PhaseStep* s = steps_[i].get();
        if (s->phase == phase && !s->removed && s->run) s->run(time_.deltaTime);
    }
}

void World::RunPhysicsStep() {
    // The hooks run first, so what they set on bodies enters this simulation. Contacts are
    // dispatched only once Simulate has returned.
    RunOrdered(kPhysicsStepPass);
    physics_->Simulate(time_.fixedDeltaTime);
    physics_->DispatchContacts();
}

void World::Step(float dt) {
    // A hook that steps its own world would run phases inside phases and free objects that
    // the outer frame still walks.
    ENGINE_ASSERT(!stepping_, "World::Step called from inside a frame of the same world");
    stepping_ = true;
    World* saved = gCurrent;
    gCurrent = this;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    // Fixed for the whole frame: a time scale changed by a hook shows in the delta time of the
    // next Step.
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;

    // 1. Physics steps due by the accumulated scaled time.
    if (t.timeScale > 0) {
        // With a fixed step of 0.02, a scaled delta of 0.05 runs two steps and carries about 0.01
        // over. The small tolerance below keeps rounding from delaying a step that is due.
        t.fixedAccumulator += t.deltaTime;
        int steps = 0;
        const int maxSteps = 8;
        while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
            t.fixedAccumulator -= t.fixedDeltaTime;
            RunPhysicsStep();
            ++steps;
        }
        // A delta of 0.5 with steps of 0.02 runs 8 steps for 0.16 and drops the remaining 0.34.
        // Physics then falls behind after a long frame instead of adding ever more steps to the
        // following ones.
        if (steps == maxSteps && t.fixedAccumulator > t.fixedDeltaTime) t.fixedAccumulator = 0;
    }
    // 2. Pointer.
    if (pointerSource_) pointerSource_->Feed(pointer_);
    pointer_.BeginFrame();
    // 3. First frames.
    RunStarts();
    // 4. Per-frame hooks.
    RunOrdered(kFramePass);
    // 5. Routines, timed waits, delayed calls.
    RunRoutines();
    RunDelayedCalls();
    // 6. Engine systems: animators (with their events), particle systems, audio sources, tweens.
    RunSystemPass(SystemPass::Animators);
    RunSystemPass(SystemPass::Particles);
    RunSystemPass(SystemPass::Audio);
    RunSteps(FramePhase::Tweens);
    // 7. After-frame hooks.
    RunOrdered(kAfterFramePass);
    // 8. Late phase: virtual cameras and the camera brain.
    RunSteps(FramePhase::Late);
    // 9. Render, then pending destroys and scene loads.
    if (render_) render_();
    FreeDestroyed();
    if (loadPending_) LoadSceneNow();
    if (stepsRemoved_) {
        stepsRemoved_ = false;
        steps_.erase(std::remove_if(steps_.begin(), steps_.end(), [](const std::unique_ptr<PhaseStep>& s) { return s->removed; }),
                     steps_.end());
    }
    // If no world was current before the call, this one stays current.
    gCurrent = saved ? saved : this;
    stepping_ = false;
}

void World::FreeDestroyed() {
    if (graveyard_.empty()) return;
    // The test reads the component itself, so every list has to be filtered before objects_
    // releases the memory. The graveyard holds only the tops of destroyed trees; the objects to
    // free are found by their flag.
    auto dead = [](Component* c) { return c->destroyed_; };
    for (auto& list : ordered_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    pendingOrdered_.erase(std::remove_if(pendingOrdered_.begin(), pendingOrdered_.end(), dead),
                          pendingOrdered_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead), startQueue_.end());
    for (auto& list : systems_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    batchList_.erase(std::remove_if(batchList_.begin(), batchList_.end(), dead), batchList_.end());
    // Routine entries of destroyed owners were cancelled; drop them before freeing memory.
    RecycleEndedRoutines();
    // Must come before the erase below, while the destroyed objects can still be read.
    physics_->ForgetDestroyed();
    graveyard_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
                   objects_.end());
}

void World::LoadSceneNow() {
    // Cleared first, so if it is set again during the load, it stays set for the end of the next
    // frame.
    loadPending_ = false;
    // A copy, since Destroy takes each object out of roots_. An entry already destroyed by an
    // earlier hook is still readable and is ignored.
    std::vector<SceneObject*> roots = roots_;
    for (auto* r : roots)
        if (!r->surviveLoads_) Destroy(r);
    FreeDestroyed();
    ++sceneLoads_;
    if (sceneBuilder_) {
        // Holds the creation hooks back until the builder has made the whole scene, so they can
        // find objects built later than their own.
        Batch batch(*this);
        sceneBuilder_(*this);
    }
}

// --- routines ----------------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine, bool timed) {
    // The world owns the coroutine frame from here on. An empty routine or a destroyed owner
    // yields a zero id, and in the second case the frame is destroyed without running.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner.destroyed_) {
        h.destroy();
        return {};
    }
    std::unique_ptr<RoutineEntry> e;
    if (spareRoutines_.empty()) {
        e = std::make_unique<RoutineEntry>();
    } else {
        e = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
    }
    *e = RoutineEntry{};
    e->id = nextRoutineId_++;
    e->handle = h;
    e->owner = &owner;
    e->ownerRef = Ref<Component>(&owner);
    e->timed = timed;
    // Stays valid if the first step starts more routines and routines_ grows, as the entries are
    // held by pointer.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    World* saved = gCurrent;
    gCurrent = this;
    // A coroutine may be destroyed only while suspended. With this set, a stop request from inside
    // the routine just marks it, and the frame is destroyed below after resume returns.
    raw->running = true;
    h.resume();
    raw->running = false;
    gCurrent = saved;
    RoutineId id{raw->id};
    if (h.done() || raw->cancelled) {
        h.destroy();
        raw->handle = {};
        // The entry is left in the list because RunRoutines may be walking it. The returned id
        // then matches no active routine, and stopping it does nothing.
        raw->cancelled = true;
    }
    return id;
}

void World::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id.value && !r->cancelled) {
            r->cancelled = true;
            if (!r->running && r->handle) {
                r->handle.destroy();
                r->handle = {};
            }
        }
}

// Entries stay in place, so this may be called from a hook or routine during RunRoutines; the
// recycling after that loop collects them.
void World::StopRoutinesOf(Component& owner, bool timedOnly) {
    for (auto& r : routines_) {
        if (r->owner != &owner || r->cancelled) continue;
        if (timedOnly && !r->timed) continue;
        r->cancelled = true;
        if (!r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::RunRoutines() {
    const int64_t frame = time_.frameCount;
    // Set before the first resume, so code run by the routines already sees this frame's pass as
    // begun.
    routinesRanFrame_ = frame;
    const double now = time_.time;
    // The size is read again each time, so routines started during the pass are visited too and
    // resume only if their wait is already over.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->cancelled || !e->handle) continue;
        if (!e->ownerRef) {
            e->cancelled = true;
            e->handle.destroy();
            e->handle = {};
            continue;
        }
        const WaitState& w = e->handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None: ready = true; break;
            case WaitKind::NextFrame:
            case WaitKind::Frames: ready = frame >= w.frame; break;
            // A wait set in frame 100 with gameTime 2.5 resumes in the first later frame whose
            // game time reaches 2.5. Even a wait of 0 seconds therefore takes a frame. The
            // tolerance absorbs rounding.
            case WaitKind::Seconds: ready = frame > w.frame && now + 1e-9 >= w.gameTime; break;
            case WaitKind::Until: ready = frame >= w.frame && (!w.until || w.until()); break;
        }
        if (!ready) continue;
        e->running = true;
        e->handle.resume();
        e->running = false;
        if (e->handle.done() || e->cancelled) {
            e->handle.destroy();
            e->handle = {};
            e->cancelled = true;
        }
    }
    RecycleEndedRoutines();
}

// Closes the gaps while keeping the order: for A, ended B, C, the entry B moves to the spares, C
// to index 1, and the size becomes 2. A running entry is kept, because the code resuming it still
// uses it.
void World::RecycleEndedRoutines() {
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& r = routines_[i];
        if (r->cancelled && !r->running && !r->handle) {
            // A spare entry must not hold on to its old owner, which may be freed right after
            // this.
            r->ownerRef = nullptr;
            spareRoutines_.push_back(std::move(r));
        } else if (kept++ != i) {
            routines_[kept - 1] = std::move(r);
        }
    }
    routines_.resize(kept);
}

void World::ReserveRoutines(int count) {
    if (count <= 0) return;
    // Live and spare entries count together: with 3 live and 2 spare, a count of 10 makes 5 more.
    // Both vectors get the full capacity, as all entries may be on either side.
    const size_t n = static_cast<size_t>(count);
    routines_.reserve(n);
    spareRoutines_.reserve(n);
    while (routines_.size() + spareRoutines_.size() < n) spareRoutines_.push_back(std::make_unique<RoutineEntry>());
    Routine::ReserveFrames(count);
}

void World::CallLater(Component& owner, const std::string& name, float seconds) {
    auto d = std::make_unique<DelayedCall>();
    d->owner = Ref<Component>(&owner);
    d->name = name;
    // Measured in game time, so the call waits while the time scale is 0. The frame is noted as
    // well, so a delay of 0 or less still waits for a later frame.
    d->at = time_.time + seconds;
    d->frame = time_.frameCount;
    delayed_.push_back(std::move(d));
}

void World::RunDelayedCalls() {
    const double now = time_.time;
    // Due calls are moved out before any runs, since a call may add new ones to delayed_. They run
    // in the order requested, not by due time: delays of 0.3 and 0.1 that fall due in one frame
    // run in that order.
    std::vector<std::unique_ptr<DelayedCall>> due;
    for (auto& d : delayed_)
        if (!d->owner || (d->frame < time_.frameCount && now + 1e-9 >= d->at)) due.push_back(std::move(d));
    delayed_.erase(std::remove(delayed_.begin(), delayed_.end(), nullptr), delayed_.end());
    for (auto& d : due) {
        // Looked up only now, because an earlier call in this loop may have destroyed the owner.
        Component* c = d->owner.get();
        if (!c) continue;  // owner destroyed: the call is dropped
        if (!c->RunRegisteredCall(d->name)) Log::Warning("No call named " + d->name + " on " + c->object().Name());
    }
}

// --- cameras -----------------------------------------------------------------------

void World::RegisterCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void World::UnregisterCamera(Camera* c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end()); }

// Among several main cameras the one enabled earliest wins; disabling it and enabling it again
// puts it last. Null if there is none.
Camera* World::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// --- Time facade -------------------------------------------------------------------

float Time::DeltaTime() { return World::Current().time().deltaTime; }
float Time::UnscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
// Negative scales become 0, so game time can't run backwards. Like the other functions here, it
// needs an existing world.
void Time::SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
double Time::GameTime() { return World::Current().time().time; }
int64_t Time::FrameCount() { return World::Current().time().frameCount; }

}  // namespace engine
