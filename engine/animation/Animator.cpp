#include "engine/animation/Animator.h"

#include <cmath>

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
}  // namespace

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
                                              const std::string& trigger) {
    AnimatorTransition t;
    t.from = from.empty() ? -1 : StateIndex(from);
    t.to = StateIndex(to);
    t.trigger = Animator::StringToHash(trigger);
    if (t.to >= 0 && (from.empty() || t.from >= 0)) transitions.push_back(t);
}

void AnimatorController::AddEndTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = StateIndex(from);
    t.to = StateIndex(to);
    t.onClipEnd = true;
    if (t.from >= 0 && t.to >= 0) transitions.push_back(t);
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: the same name gives the same id in every run, with no registry to keep.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    current_ = -1;
    if (controller_ && !controller_->states.empty()) Enter(controller_->defaultState);
}

int Animator::GetInteger(int id) const { return ValueOr(ints_, id, 0); }

float Animator::GetFloat(int id) const { return ValueOr(floats_, id, 0.0f); }

void Animator::SetTrigger(int id) {
    triggers_[id] = true;
    ++setCounts_[id];
}

void Animator::ResetTrigger(int id) { triggers_[id] = false; }

bool Animator::GetTrigger(int id) const { return ValueOr(triggers_, id, false); }

int Animator::TriggerSetCount(int id) const { return ValueOr(setCounts_, id, 0); }

int Animator::TriggerConsumedCount(int id) const { return ValueOr(consumedCounts_, id, 0); }

std::string Animator::CurrentStateName() const {
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->states.size())) return {};
    return controller_->states[static_cast<size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
    if (!controller_ || current_ < 0) return 0;
    float len = controller_->states[static_cast<size_t>(current_)].length;
    return len > 0 ? stateTime_ / len : 1.0f;
}

void Animator::Play(const std::string& state) {
    if (!controller_) return;
    int i = controller_->StateIndex(state);
    if (i >= 0) Enter(i);
}

void Animator::Enter(int state) {
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
    current_ = state;
    stateTime_ = 0;
    justEntered_ = true;
}

void Animator::OnEnable() {
    if (!baseScaleKnown_) {
        baseScale_ = transform().LocalScale();
        baseScaleKnown_ = true;
    }
    if (controller_ && current_ < 0 && !controller_->states.empty()) Enter(controller_->defaultState);
}

void Animator::Advance(float dt) {
    Ref<Animator> self(this);
    Step(dt);
    if (self) ApplyPose();
}

void Animator::ApplyPose() {
    if (!controller_ || current_ < 0) return;
    const AnimationCurve& curve = controller_->states[static_cast<size_t>(current_)].scale;
    if (curve.Length() == 0) return;
    transform().SetLocalScale(baseScale_ * curve.Evaluate(stateTime_));
}

void Animator::OnSystemStep() { Advance(Time::DeltaTime()); }

bool Animator::TakeTriggeredTransition() {
    for (const auto& t : controller_->transitions) {
        if (t.onClipEnd || (t.from != -1 && t.from != current_)) continue;
        auto it = triggers_.find(t.trigger);
        if (it == triggers_.end() || !it->second) continue;
        it->second = false;
        ++consumedCounts_[t.trigger];
        Enter(t.to);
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
    std::vector<Ref<Component>> targets;
    for (auto& c : object().Components()) targets.emplace_back(c.get());
    for (const auto& e : events) {
        bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        for (auto& c : targets)
            if (c && c->Enabled()) c->OnAnimationEvent(e.name);
        if (!self) return;
    }
}

void Animator::Step(float dt) {
    if (!controller_ || current_ < 0) return;
    TakeTriggeredTransition();
    // The state stays readable while event handlers run, even if one of them swaps the
    // controller; a swap or a state change ends this step.
    const AnimatorControllerRef keep = controller_;
    const AnimatorState& s = keep->states[static_cast<size_t>(current_)];
    float speed = s.speed * (s.speedParameter ? GetFloat(s.speedParameter) : 1.0f);
    float step = dt * speed;
    if (step < 0) step = 0;
    float from = stateTime_;
    float to = stateTime_ + step;
    bool includeFrom = justEntered_;
    justEntered_ = false;
    const int state = current_;
    Ref<Animator> self(this);
    auto same = [&] { return self && current_ == state && controller_ == keep; };
    if (s.length <= 0) {
        FireEvents(from, 0, includeFrom);
        to = 0;
    } else if (to < s.length || !s.loop) {
        float end = to < s.length ? to : s.length;
        FireEvents(from, end, includeFrom);
        if (!same()) return;
        stateTime_ = end;
        if (to >= s.length) {
            for (const auto& t : controller_->transitions)
                if (t.onClipEnd && t.from == current_) {
                    Enter(t.to);
                    return;
                }
        }
        return;
    } else {
        // Looping: events of the rest of this cycle, of whole cycles skipped, then the new one.
        FireEvents(from, s.length, includeFrom);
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
