#include "engine/physics/ConfigurableJoint.h"

#include "engine/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::FromBt;
using phys::JointRec;

// The joint's Bullet side (its constraint, limits and drive in step) is in PhysicsJoints.cpp.

ConfigurableJoint::~ConfigurableJoint() {
    // Only reached with a record when the world is torn down without hooks.
    if (rec_) rec_->owner->FreeJoint(rec_);
}

bool ConfigurableJoint::IsConnected() const { return rec_ && rec_->constraint; }

Quaternion ConfigurableJoint::RestLocalRotation() const {
    if (!rec_ || !rec_->hasRest || !rec_->restFor) return math::Identity();
    return FromBt(rec_->restFrame.getRotation());
}

void ConfigurableJoint::OnEnable() {
    JointRec& r = phys::Access::Of(world().physics()).JointRecOf(*this);
    r.live = true;
    r.topologySeen = 0;
}

void ConfigurableJoint::OnDisable() {
    if (rec_) rec_->owner->JointDisabled(*rec_);
}

void ConfigurableJoint::OnDestroy() {
    if (!rec_) return;
    rec_->owner->JointDisabled(*rec_);
    rec_->destroyed = true;
    rec_->owner->anyDestroyed = true;
}

}  // namespace engine
