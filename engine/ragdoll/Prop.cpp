#include "engine/ragdoll/Prop.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"

namespace engine {

namespace {
// A prop let go falls asleep once it has been this still (m/s) for a few steps, so the weapons
// of a battle's fallen cost nothing where they lie until something strikes them.
constexpr float kLooseSleepThreshold = 0.15f;
constexpr int kStillSteps = 10;

Rigidbody* BodyOf(Prop& p) { return p.object().GetComponent<Rigidbody>(); }

// The body group of the ragdoll this hand belongs to, so the prop in hand never knocks its
// holder's own limbs about; it keeps the group when dropped, lying through the body it fell from.
uint32_t HolderGroup(const PropRoot& hand) {
    for (const SceneObject* o = &hand.object(); o; o = o->Parent())
        if (const Ragdoll* r = o->GetComponent<Ragdoll>()) return r->CollisionGroup();
    return 0;
}
}  // namespace

void Prop::OnPhysicsStep() {
    Rigidbody* b = loose_.get();
    if (!b || resting_ || b->IsKinematic()) return;
    if (b->IsSleeping()) {
        if (leaveSimulationAtRest) SetResting(true);
        return;
    }
    stillSteps_ = glm::length(b->Velocity()) < kLooseSleepThreshold ? stillSteps_ + 1 : 0;
    if (stillSteps_ < kStillSteps) return;
    stillSteps_ = 0;
    b->Sleep();
}

void Prop::SetResting(bool on) {
    resting_ = on;
    auto visit = [on](auto& self, SceneObject& o) -> void {
        for (const auto& c : o.Components())
            if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->SetEnabled(!on);
        for (SceneObject* child : o.Children()) self(self, *child);
    };
    visit(visit, object());
    if (Rigidbody* b = BodyOf(*this)) b->SetEnabled(!on);
}

void PropRoot::OnPhysicsStep() {
    Prop* want = current_.get();
    Prop* have = held_.get();
    if (want != have) {
        if (have) Release();
        if (want) Take(*want);
    }
    PlaceHeld();
}

void PropRoot::OnAfterFrame() { PlaceHeld(); }

void PropRoot::OnDisable() {}

void PropRoot::DropNow() {
    if (held_) Release();
}

void PropRoot::Take(Prop& p) {
    if (PropRoot* other = p.holder_.get(); other && other != this) other->DropNow();
    held_ = &p;
    p.holder_ = this;
    p.loose_ = nullptr;
    if (p.resting_) p.SetResting(false);
    if (Rigidbody* b = BodyOf(p)) {
        b->collisionGroup = HolderGroup(*this);
        b->SetKinematic(true);
        b->SetUseGravity(false);
    }
    PlaceHeld();
    p.OnPickUp(*this);
}

void PropRoot::Release() {
    Prop* p = held_.get();
    held_ = nullptr;
    if (!p) return;
    p->holder_ = nullptr;
    // A prop let go is a loose body from now on.
    if (Rigidbody* b = BodyOf(*p)) {
        b->SetKinematic(false);
        b->SetUseGravity(true);
        b->sleepThreshold = std::max(b->sleepThreshold, kLooseSleepThreshold);
        p->loose_ = b;
        p->stillSteps_ = 0;
    }
    p->OnDrop();
}

void PropRoot::PlaceHeld() {
    Prop* p = held_.get();
    if (!p) return;
    const Transform& hand = transform();
    const Quaternion rot = hand.Rotation() * glm::inverse(p->gripRotation);
    const Vector3 scaled = p->transform().LocalScale() * p->gripOffset;
    p->transform().SetPositionAndRotation(hand.Position() - rot * scaled, rot);
}

}  // namespace engine
