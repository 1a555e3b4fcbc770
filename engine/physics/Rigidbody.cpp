#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::BodyRec;
using phys::BodyState;
using phys::FromBt;
using phys::ToBt;

namespace {
BodyRec& RecOf(Rigidbody& r) { return phys::Access::Of(r.world().physics()).BodyRecOf(r); }
}  // namespace

Rigidbody::~Rigidbody() {
    if (rec_) {
        auto* b = rec_;
        b->rigidbody = nullptr;
        b->owner->FreeBody(b);
    }
}

void Rigidbody::SetKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (!rec_) return;
    BodyRec& b = *rec_;
    ++b.owner->rulesVersion;
    if (on) {
        b.owner->RemoveBodyFromWorld(b, false);  // its colliders stay solid where they are
        b.kinematicVelocity = b.kinematicAngular = Vector3(0);
    } else {
        // A body let go keeps the motion it was last moved with (a thrown weapon flies on).
        b.body->setLinearVelocity(ToBt(b.kinematicVelocity));
        b.body->setAngularVelocity(ToBt(b.kinematicAngular));
        b.last.reset();
    }
    // Which body a collider or joint belongs to does not depend on its kind, so nothing is
    // looked up again: the next step reads the kind.
}

void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; }  // applied at the next step

void Rigidbody::MovePosition(const Vector3& p) {
    BodyRec& b = RecOf(*this);
    b.movePos = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    BodyRec& b = RecOf(*this);
    b.moveRot = glm::normalize(math::OrIdentity(q));
}

Vector3 Rigidbody::Velocity() const {
    if (!rec_) return {};
    auto& b = *rec_;
    return isKinematic_ ? b.kinematicVelocity : FromBt(b.body->getLinearVelocity());
}

bool Rigidbody::IsSleeping() const {
    return rec_ && rec_->state == BodyState::Simulated && rec_->body->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::IsTouching() const {
    return rec_ && rec_->state == BodyState::Simulated && rec_->touchedAt == rec_->owner->steps;
}

void Rigidbody::Sleep() {
    if (isKinematic_ || !rec_ || rec_->state != BodyState::Simulated) return;
    BodyRec& b = *rec_;
    b.owner->UpdateBodyMaterial(b);  // a threshold set just now counts
    if (b.sleepApplied <= 0) return;
    btRigidBody& body = *b.body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    btRigidBody& body = *RecOf(*this).body;
    if (body.getLinearVelocity() != ToBt(v)) body.activate();
    body.setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::AngularVelocity() const {
    if (!rec_) return {};
    auto& b = *rec_;
    return isKinematic_ ? b.kinematicAngular : FromBt(b.body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (isKinematic_) return;
    btRigidBody& body = *RecOf(*this).body;
    if (body.getAngularVelocity() != ToBt(v)) body.activate();
    body.setAngularVelocity(ToBt(v));
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_) return;  // kinematic bodies only move where they are told
    BodyRec& b = RecOf(*this);
    b.owner->UpdateBodyMaterial(b);  // an impulse divides by the current mass
    btRigidBody& body = *b.body;
    body.activate();
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(f * std::max(mass, 1e-4f))); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(f)); break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, ForceMode mode) {
    if (isKinematic_ || !(radius > 0)) return;
    Vector3 d = transform().Position() - center;
    float dist = glm::length(d);
    if (dist > radius) return;
    // Straight up when the blast is right on the body.
    Vector3 dir = dist > 1e-6f ? d / dist : Vector3(0, 1, 0);
    AddForce(dir * (force * (1 - dist / radius)), mode);
}

void Rigidbody::OnEnable() {
    auto& impl = phys::Access::Of(world().physics());
    impl.BodyEnabled(impl.BodyRecOf(*this));
}

void Rigidbody::OnDisable() {
    if (rec_) rec_->owner->BodyDisabled(*rec_);
}

void Rigidbody::OnDestroy() {
    if (!rec_) return;
    auto* b = rec_;
    b->owner->BodyDisabled(*b);
    b->state = BodyState::Destroyed;
    b->owner->anyDestroyed = true;
}

}  // namespace engine
