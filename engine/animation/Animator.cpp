/*
 * Runs a state machine over clips and writes the sampled pose to the object's transforms. A step
 * first tries the triggered transitions, then moves the state time, fires the events passed on the
 * way and, at the end of a clip that does not loop, looks for an end transition; Advance applies
 * the pose afterwards. Clip tracks are matched to bones beforehand, when the controller is set or
 * the component is enabled, so sampling only reads index tables. Event handlers can destroy the
 * animator or change its state, so the stepping code checks for both after calling them.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// A parameter that was never set reads as its kind's default.
template <class Map, class V>
V ValueOr(const Map& m, int id, V fallback) {
    auto it = m.find(id);
    return it == m.end() ? fallback : it->second;
}

// Eases in and out with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5.
float SmoothStep(float f) {
    f = math::Clamp01(f);
    return f * f * (3 - 2 * f);
}

// A bone by path ("Pelvis/Chest") or by name anywhere below the root, inactive ones included.
Transform* FindBone(const SceneObject& root, const std::string& bone) {
    if (bone.find('/') != std::string::npos) {
        SceneObject* o = root.Find(bone);
        return o ? &o->transform() : nullptr;
    }
    // Depth first, so with duplicate names the first match in child order wins, even if it sits
    // deeper than a later one. The root itself is not tested.
    for (SceneObject* child : root.Children()) {
        if (child->Name() == bone) return &child->transform();
        if (Transform* t = FindBone(*child, bone)) return t;
    }
    return nullptr;
}
}  // namespace

AnimatorState AnimatorState::Posed(std::string name, PoseClipRef clip, float speed, int speedParameter,
                                   std::vector<AnimationEventKey> events) {
    // Length and loop are read before the clip is moved into the state. Without a clip the state
    // is a one-second loop.
    float length = clip ? clip->length : 1;
    bool loop = clip ? clip->loop : true;
    AnimatorState s(std::move(name), length, speed, speedParameter, loop, std::move(events));
    s.pose = std::move(clip);
    return s;
}

int AnimatorController::AddState(AnimatorState state) {
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::StateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

void AnimatorController::AddTriggerTransition(const std::string& from, const std::string& to,
                                              const std::string& trigger, float fade_) {
    AnimatorTransition t;
    // An empty name becomes -1, which matches whatever state is current. StateIndex also gives -1
    // for an unknown name, so the checks below look at the string as well to tell the two apart.
    t.from = from.empty() ? -1 : StateIndex(from);
    t.to = StateIndex(to);
    t.trigger = Animator::StringToHash(trigger);
    t.fade = fade_;
    ENGINE_ASSERT(t.to >= 0 && (from.empty() || t.from >= 0), "transition between unknown states");
    if (t.to >= 0 && (from.empty() || t.from >= 0)) transitions.push_back(t);
}

void AnimatorController::AddTriggerTransition(const std::string& from, const std::string& to,
                                              const std::string& trigger, const std::string& integer, int value,
                                              float fade_) {
    AddTriggerTransition(from, to, trigger, fade_);
    transitions.back().conditionParameter = Animator::StringToHash(integer);
    transitions.back().conditionValue = value;
}

void AnimatorController::AddEndTransition(const std::string& from, const std::string& to, float fade_) {
    AnimatorTransition t;
    t.from = StateIndex(from);
    t.to = StateIndex(to);
    t.onClipEnd = true;
    t.fade = fade_;
    ENGINE_ASSERT(t.from >= 0 && t.to >= 0, "transition between unknown states");
    if (t.from >= 0 && t.to >= 0) transitions.push_back(t);
}

void AnimatorController::SetFloatDefault(const std::string& name, float value) {
    int id = Animator::StringToHash(name);
    // Overwriting an existing entry keeps one default per id, which FloatDefault relies on when it
    // returns the first match.
    for (auto& d : floatDefaults)
        if (d.first == id) {
            d.second = value;
            return;
        }
    floatDefaults.emplace_back(id, value);
}

float AnimatorController::FloatDefault(int id) const {
    for (const auto& d : floatDefaults)
        if (d.first == id) return d.second;
    return 0;
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: the same name gives the same id in every run, with no registry to keep.
    uint32_t h = 2166136261u;
    // Going through unsigned char keeps bytes above 127 the same whether or not plain char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    // With no current state, Step and ApplyPose return at once, so a null or empty controller
    // leaves the object as it is. Parameters and triggers set earlier are kept across the swap.
    current_ = -1;
    ResolveBones();
    ReserveParameters();
    ENGINE_ASSERT(!controller_ || controller_->states.empty() ||
                      (controller_->defaultState >= 0 &&
                       controller_->defaultState < static_cast<int>(controller_->states.size())),
                  "default state outside the controller's states");
    if (controller_ && !controller_->states.empty()) Enter(controller_->defaultState);
}

void Animator::ReserveParameters() {
    if (!controller_) return;
    // Entries for every trigger and condition the controller tests, made now, so that setting
    // one for the first time mid-fight does not allocate. Their values read as never set.
    for (const auto& t : controller_->transitions) {
        if (!t.onClipEnd) {
            // try_emplace leaves an existing entry alone, so a trigger set before the controller
            // arrived stays set.
            triggers_.try_emplace(t.trigger, false);
            setCounts_.try_emplace(t.trigger, 0);
            consumedCounts_.try_emplace(t.trigger, 0);
        }
        if (t.conditionParameter) ints_.try_emplace(t.conditionParameter, 0);
    }
    ReserveEventTargets();
}

void Animator::ReserveEventTargets() {
    // Room to list the object's components (a few more may join later) for event delivery.
    if (!controller_) return;
    const size_t handlers = object().Components().size() + 4;
    for (const auto& s : controller_->states)
        if (!s.events.empty() && eventTargets_.capacity() < handlers) eventTargets_.reserve(handlers);
}

int Animator::GetInteger(int id) const { return ValueOr(ints_, id, 0); }

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    if (it != floats_.end()) return it->second;
    return controller_ ? controller_->FloatDefault(id) : 0.0f;
}

void Animator::SetTrigger(int id) {
    bool& on = triggers_[id];
    // triggersOn_ counts the triggers that are on, not the calls. Setting one trigger twice raises
    // it by 1 but its set count by 2; every change to a flag has to keep this total in step,
    // because TakeTriggeredTransition skips its search when it is 0.
    if (!on) ++triggersOn_;
    on = true;
    ++setCounts_[id];
}

void Animator::ResetTrigger(int id) {
    bool& on = triggers_[id];
    if (on) --triggersOn_;
    on = false;
}

bool Animator::GetTrigger(int id) const { return ValueOr(triggers_, id, false); }

int Animator::TriggerSetCount(int id) const { return ValueOr(setCounts_, id, 0); }

int Animator::TriggerConsumedCount(int id) const { return ValueOr(consumedCounts_, id, 0); }

std::string Animator::CurrentStateName() const {
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->states.size())) return {};
    return controller_->states[static_cast<size_t>(current_)].name;
}

void Animator::Enter(int state, float fade) {
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
    current_ = state;
    stateTime_ = 0;
    // Lets the next step include events placed exactly at the start time, which its range would
    // otherwise leave out.
    justEntered_ = true;
    // The cross-fade starts from wherever the bones are now, mid-fade included.
    fadeTime_ = 0;
    fadeLength_ = fade > 0 ? fade : 0;
    if (fadeLength_ > 0)
        for (auto& b : bones_)
            if (Transform* t = b.bone.get()) b.from = t->LocalRotation();
}

void Animator::ResolveBones() {
    std::vector<BoneBinding> previous;
    previous.swap(bones_);
    trackBones_.clear();
    stateTracks_.clear();
    if (!controller_) return;
    for (const auto& s : controller_->states) {
        // stateTracks_ holds where each state's tracks begin in trackBones_, plus a closing entry.
        // States with 2, 0 and 3 tracks give 0, 2, 2, 5. A state without a pose still needs its
        // entry, or later states would read the wrong offsets.
        stateTracks_.push_back(static_cast<int>(trackBones_.size()));
        if (!s.pose) continue;
        for (const auto& track : s.pose->tracks) {
            Transform* t = FindBone(object(), track.bone);
            if (!t) {
                // A missing bone still takes a slot, so that track k of a clip stays at offset k.
                trackBones_.push_back(-1);
                continue;
            }
            int index = -1;
            // Tracks of different clips that drive the same bone share one binding, so each bone
            // is written once per pose.
            for (size_t i = 0; i < bones_.size() && index < 0; ++i)
                if (bones_[i].bone.get() == t) index = static_cast<int>(i);
            if (index < 0) {
                // A bone found again keeps the rest rotation it was first found with, not the
                // pose it holds now.
                BoneBinding b;
                b.bone = Ref<Transform>(t);
                b.rest = t->LocalRotation();
                for (const auto& p : previous)
                    if (p.bone.get() == t) b.rest = p.rest;
                b.from = b.target = b.rest;
                index = static_cast<int>(bones_.size());
                bones_.push_back(b);
            }
            trackBones_.push_back(index);
        }
    }
    stateTracks_.push_back(static_cast<int>(trackBones_.size()));
}

void Animator::OnEnable() {
    // Read only once, because ApplyPose overwrites the local scale. With a base of 2 and a curve
    // at 1.5 the object is at 3; reading that again on the next enable would give 4.5.
    if (!baseScaleKnown_) {
        baseScale_ = transform().LocalScale();
        baseScaleKnown_ = true;
    }
    ResolveBones();
    ReserveEventTargets();  // the object is complete by now, where the controller came earlier
    // An animator enabled again keeps its state and time; the default is entered only when there
    // is no current state.
    if (controller_ && current_ < 0 && !controller_->states.empty()) Enter(controller_->defaultState);
}

void Animator::Advance(float dt) {
    // A handler called during the step may destroy this animator, so the pose is applied only if
    // it is still there.
    Ref<Animator> self(this);
    Step(dt);
    if (self) ApplyPose();
}

void Animator::ApplyPose() {
    if (!controller_ || current_ < 0) return;
    const AnimatorState& s = controller_->states[static_cast<size_t>(current_)];
    if (s.scale.Length() > 0) transform().SetLocalScale(baseScale_ * s.scale.Evaluate(stateTime_));
    if (s.pose) ApplyBones(s);
}

void Animator::ApplyBones(const AnimatorState& s) {
    if (static_cast<size_t>(current_) + 1 >= stateTracks_.size()) return;
    // Bones the current clip has no track for return to rest instead of keeping the last state's
    // pose.
    for (auto& b : bones_) b.target = b.rest;
    const int first = stateTracks_[static_cast<size_t>(current_)];
    const auto& tracks = s.pose->tracks;
    const float clipTime = s.pose->ClipTime(stateTime_);
    for (size_t k = 0; k < tracks.size(); ++k) {
        int bone = trackBones_[static_cast<size_t>(first) + k];
        if (bone >= 0) bones_[static_cast<size_t>(bone)].target = s.pose->SampleAt(tracks[k], clipTime);
    }
    // Halfway through a fade the weight is 0.5. Once the fade time reaches the length it is 1, and
    // the target is written without a slerp.
    const float w = fadeLength_ > 0 ? SmoothStep(fadeTime_ / fadeLength_) : 1.0f;
    for (auto& b : bones_)
        if (Transform* t = b.bone.get()) t->SetLocalRotation(w < 1 ? glm::slerp(b.from, b.target, w) : b.target);
}

void Animator::OnSystemStep() { Advance(Time::DeltaTime()); }

bool Animator::TakeTriggeredTransition() {
    if (triggersOn_ == 0) return false;  // the usual frame: nothing to look up
    for (const auto& t : controller_->transitions) {
        // The first match in list order wins, so a transition added earlier has priority.
        if (t.onClipEnd || (t.from != -1 && t.from != current_)) continue;
        auto it = triggers_.find(t.trigger);
        if (it == triggers_.end() || !it->second) continue;
        // A failed condition leaves the trigger on, so it can still be taken in a later step once
        // the integer matches. A parameter id of 0 means no condition.
        if (t.conditionParameter && GetInteger(t.conditionParameter) != t.conditionValue) continue;
        it->second = false;
        --triggersOn_;
        ++consumedCounts_[t.trigger];
        Enter(t.to, FadeOf(t));
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    const auto& events = controller_->states[static_cast<size_t>(current_)].events;
    if (events.empty()) return;
    // Keep the controller and this animator checkable while handlers run: a handler may
    // destroy the object or swap the controller.
    AnimatorControllerRef keep = controller_;
    Ref<Animator> self(this);
    // The targets are taken once, before the first handler runs; the list's storage is the
    // animator's own, borrowed so that a handler that steps this animator again gets its own.
    std::vector<Ref<Component>> targets;
    targets.swap(eventTargets_);
    targets.clear();
    for (const auto& e : events) {
        // The start is normally excluded and the end included, so adjoining steps share no event:
        // one at 0.5 fires in the step from 0.4 to 0.5 and not again from 0.5 to 0.6.
        bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        // Filled at the first event in range, so a step that passes none does not walk the
        // components. The entries are checked references, so a component destroyed by an earlier
        // handler is skipped.
        if (targets.empty())
            for (auto& c : object().Components()) targets.emplace_back(c.get());
        for (auto& c : targets)
            if (c && c->Enabled()) c->OnAnimationEvent(e.name);
        // Once the animator is gone its members must not be touched, so the borrowed list is
        // dropped here and not handed back.
        if (!self) return;
    }
    targets.clear();
    eventTargets_.swap(targets);
}

void Animator::Step(float dt) {
    if (!controller_ || current_ < 0) return;
    // Comes before time moves, so a newly entered state already gets this step's dt.
    TakeTriggeredTransition();
    // The fade runs on plain dt, so a state's speed does not stretch or shorten it.
    if (dt > 0) fadeTime_ += dt;
    // The state stays readable while event handlers run, even if one of them swaps the
    // controller; a swap or a state change ends this step.
    const AnimatorControllerRef keep = controller_;
    const AnimatorState& s = keep->states[static_cast<size_t>(current_)];
    float speed = s.speed * (s.speedParameter ? GetFloat(s.speedParameter) : 1.0f);
    float step = dt * speed;
    // A negative speed holds the state in place; time does not run backwards.
    if (step < 0) step = 0;
    float from = stateTime_;
    float to = stateTime_ + step;
    bool includeFrom = justEntered_;
    justEntered_ = false;
    const int state = current_;
    Ref<Animator> self(this);
    // self is tested first because the other two comparisons read members of this animator.
    auto same = [&] { return self && current_ == state && controller_ == keep; };
    // A state without length stays at time 0. Events at 0 fire in the first step after entry and
    // not again, as from and to are then equal and the start is excluded.
    if (s.length <= 0) {
        FireEvents(from, 0, includeFrom);
        to = 0;
    } else if (to < s.length || !s.loop) {
        // Stops at the last instant of a clip that does not loop. If no end transition is found,
        // later steps stay there and look again, without repeating events.
        float end = to < s.length ? to : s.length;
        FireEvents(from, end, includeFrom);
        if (!same()) return;
        stateTime_ = end;
        if (to >= s.length) {
            for (const auto& t : controller_->transitions)
                if (t.onClipEnd && t.from == current_) {
                    Enter(t.to, FadeOf(t));
                    return;
                }
        }
        return;
    } else {
        // Looping: events of the rest of this cycle, of whole cycles skipped, then the new one.
        FireEvents(from, s.length, includeFrom);
        // With length 1, time 0.8 and a step of 2.5, to is 3.3: events after 0.8 up to 1 fire,
        // then two whole cycles, then 0 to 0.3. After 8 whole cycles the rest are dropped by fmod
        // without firing, which bounds the work of a huge step.
        to -= s.length;
        int guard = 0;
        while (same() && to >= s.length && guard++ < 8) {
            FireEvents(0, s.length, true);
            to -= s.length;
        }
        if (to >= s.length) to = std::fmod(to, s.length);
        if (same()) FireEvents(0, to, true);
    }
    if (!same()) return;
    stateTime_ = to;
}

}  // namespace engine
