// Joints in step with the scene: which joints can act in a step and which bodies they use,
// and their Bullet constraints built, given their limits, drives and targets, and dropped.

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::Access;
using phys::BodyRec;
using phys::FromBt;
using phys::JointRec;
using phys::ToBt;

namespace {

BodyRec* LiveRecOf(Rigidbody* rb) {
    auto* b = rb ? Access::Rec(*rb) : nullptr;
    return b && b->Live() ? b : nullptr;
}

// The constraint's own range of a limited rotation axis: it measures its angles the other
// way round. The middle rotation of the x, y, z order cannot pass a right angle.
struct AngularRange {
    float lo, hi;
};
AngularRange RangeOf(const JointLimits& l, int i) {
    const float reach = i == 1 ? 90.0f : 180.0f;
    return {-glm::radians(std::clamp(l.angularHigh[i], -reach, reach)),
            -glm::radians(std::clamp(l.angularLow[i], -reach, reach))};
}

// Linear axes and the rotation axes; with `nearStopsOnly` a limited rotation axis starts free
// and EngageNearLimits gives it its range when the limb comes near a stop.
void ApplyLimits(btGeneric6DofSpring2Constraint& c, const JointLimits& l) {
    for (int i = 0; i < 3; ++i) {
        switch (l.linearMotion[i]) {
            case JointMotion::Locked: c.setLimit(i, 0, 0); break;
            case JointMotion::Limited: c.setLimit(i, -std::fabs(l.linearLimit[i]), std::fabs(l.linearLimit[i])); break;
            case JointMotion::Free: c.setLimit(i, 1, -1); break;  // low above high frees the axis
        }
        const AngularRange r = RangeOf(l, i);
        switch (l.angularMotion[i]) {
            case JointMotion::Locked: c.setLimit(3 + i, 0, 0); break;
            case JointMotion::Limited:
                if (l.nearStopsOnly)
                    c.setLimit(3 + i, 1, -1);
                else
                    c.setLimit(3 + i, r.lo, r.hi);
                break;
            case JointMotion::Free: c.setLimit(3 + i, 1, -1); break;
        }
    }
}

// A ranged rotation axis costs the solver two rows in every pass. Away from the stops its rows
// only cap how fast the limb may turn toward one (the solver closes erp of the gap a step), so
// a joint with `nearStopsOnly` gives an axis its range only while the limb is within that
// reach of a stop: the angles of the last step, plus a step's turn at the two ends' relative
// rate, plus a margin for the coupling of the Euler angles.
constexpr float kLimitMargin = 0.05f;  // radians

void EngageNearLimits(phys::JointRec& j, const JointLimits& l, float dt, float erp) {
    if (!l.nearStopsOnly) return;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    const btVector3 rel = c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
    const float reach = kLimitMargin + rel.length() * (dt + dt / std::max(erp, 0.01f));
    for (int i = 0; i < 3; ++i) {
        if (l.angularMotion[i] != JointMotion::Limited) continue;
        const size_t k = static_cast<size_t>(i);
        const float lo = j.stopLow[k], hi = j.stopHigh[k];
        const float angle = c.getAngle(i);
        const bool near = angle - lo < reach || hi - angle < reach;  // past a stop counts as near
        bool& engaged = j.limitEngaged[k];
        if (near == engaged) continue;
        engaged = near;
        if (near)
            c.setLimit(3 + i, lo, hi);
        else
            c.setLimit(3 + i, 1, -1);
    }
}

void ApplyDrive(btGeneric6DofSpring2Constraint& c, const JointDrive& d, const JointLimits& l) {
    for (int i = 0; i < 3; ++i) {
        const bool on = d.strength > 0 && l.angularMotion[i] != JointMotion::Locked;
        c.enableSpring(3 + i, on);
        if (!on) continue;
        c.setStiffness(3 + i, d.strength);
        c.setDamping(3 + i, std::max(d.damping, 0.0f));
    }
}

// A body's list of the joints whose constraint uses it: each joint is in its self's list and,
// when that is another body, in its connected's; in the order of the world's list, so a body
// going drops them in the order a walk of that list would.
JointRec*& NextOn(JointRec& j, const BodyRec& b) { return j.nextOn[j.self == &b ? 0 : 1]; }

void Link(BodyRec& b, JointRec& j) {
    JointRec** at = &b.constraints;
    while (*at && (*at)->order < j.order) at = &NextOn(**at, b);
    NextOn(j, b) = *at;
    *at = &j;
}

void Unlink(BodyRec& b, JointRec& j) {
    for (JointRec** at = &b.constraints; *at; at = &NextOn(**at, b))
        if (*at == &j) {
            *at = NextOn(j, b);
            NextOn(j, b) = nullptr;
            return;
        }
}

// A frame given in an object's frame, in its Bullet body's (which sits at the centre of mass);
// the world's frame without a body.
btTransform FrameOf(const BodyRec* b, const btTransform& inObject) {
    return b ? b->offsetInv * inObject : inObject;
}

// The joint frame on the connected side: the rest rotation at the connected anchor.
btTransform OtherFrame(const JointRec& j) {
    btTransform f = j.restFrame;
    f.setOrigin(ToBt(j.joint->connectedAnchor));
    return f;
}

void ApplyTarget(btGeneric6DofSpring2Constraint& c, const Quaternion& target) {
    // The constraint measures its angles as x, y, z Euler angles of the relative frame.
    btVector3 euler(0, 0, 0);
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(glm::normalize(math::OrIdentity(target)))),
                                                     euler);
    for (int i = 0; i < 3; ++i) c.setEquilibriumPoint(3 + i, euler[i]);
}

}  // namespace

JointRec& PhysicsWorld::Impl::JointRecOf(ConfigurableJoint& j) {
    JointRec*& rec = Access::Rec(j);
    if (rec) return *rec;
    auto up = std::make_unique<JointRec>();
    up->owner = this;
    up->joint = &j;
    up->order = ++jointsMade;
    rec = up.get();
    joints.push_back(std::move(up));
    return *rec;
}

void PhysicsWorld::Impl::JointDisabled(JointRec& j) {
    j.live = false;
    DropConstraint(j);
}

void PhysicsWorld::Impl::FreeJoint(JointRec* j) {
    DropConstraint(*j);
    if (j->joint && Access::Rec(*j->joint) == j) Access::Rec(*j->joint) = nullptr;
    joints.erase(std::find_if(joints.begin(), joints.end(), [&](auto& p) { return p.get() == j; }));
}

void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
    if (j.constraint) {
        dynamics->removeConstraint(j.constraint.get());  // also unlinks both bodies
        Unlink(*j.self, j);
        if (j.connected && j.connected != j.self) Unlink(*j.connected, j);
        // Let go, a sleeping end must fall, and the two ends touch again.
        for (BodyRec* end : {j.self, j.connected})
            if (end) {
                end->Wake();
                RefilterPairsOf(*end);
            }
    }
    j.constraint.reset();
    j.self = j.connected = nullptr;
    j.wanted = false;
}

void PhysicsWorld::Impl::DetachJointsOf(BodyRec& b) {
    while (b.constraints) DropConstraint(*b.constraints);
}

void PhysicsWorld::Impl::ResolveJoints() {
    ++joinsResolved;  // every body starts unlinked
    for (auto& up : joints) {
        JointRec& j = *up;
        if (!j.live || j.destroyed) continue;
        // A joint whose own body is off waits; only switching that body on (ReattachUnder)
        // or a body made or freed gets it looked at again.
        if (j.topologySeen == topology && j.selfOff) continue;
        ConfigurableJoint& joint = *j.joint;
        // Nor does one left unused at the last look (its two ends kinematic, say) while the
        // rules and its connected body stay the same.
        if (!j.wanted && j.topologySeen == topology && j.rulesSeen == JointRules() &&
            joint.connectedBody.raw() == j.connectedSeen)
            continue;
        if (j.topologySeen != topology) {
            j.selfBody = joint.object().GetComponent<Rigidbody>();
            j.topologySeen = topology;
        }
        BodyRec* self = LiveRecOf(j.selfBody);
        j.selfOff = !self;
        Rigidbody* other = joint.connectedBody.get();
        BodyRec* connected = LiveRecOf(other);
        // A connected body that has gone breaks the joint; an empty one means the world.
        bool wanted = self && (connected || !joint.connectedBody.raw()) &&
                      (!self->rigidbody->IsKinematic() || (connected && !other->IsKinematic()));
        if (j.constraint && (!wanted || j.self != self || j.connected != connected)) DropConstraint(j);
        if (wanted != j.wanted || (wanted && (j.self != self || j.connected != connected))) ++rulesVersion;
        j.wanted = wanted;
        j.rulesSeen = JointRules();
        j.connectedSeen = joint.connectedBody.raw();
        if (!wanted) continue;
        j.self = self;
        j.connected = connected;
        self->linkedAt = joinsResolved;
        if (connected) connected->linkedAt = joinsResolved;
        if (j.restFor != other) j.hasRest = false;
    }
}

void PhysicsWorld::Impl::SyncJoints() {
    for (auto& up : joints) {
        JointRec& j = *up;
        if (!j.wanted) continue;
        ConfigurableJoint& joint = *j.joint;
        btRigidBody& self = *j.self->body;
        const btTransform frameSelf(btQuaternion::getIdentity(), ToBt(joint.anchor));  // in the object's frame
        if (j.constraint && (j.selfOffsetSeen != j.self->offsetVersion ||
                             (j.connected && j.connectedOffsetSeen != j.connected->offsetVersion))) {
            // A body's frame moved against its object (its colliders changed): the frames follow.
            j.constraint->setFrames(FrameOf(j.connected, OtherFrame(j)), FrameOf(j.self, frameSelf));
            j.selfOffsetSeen = j.self->offsetVersion;
            if (j.connected) j.connectedOffsetSeen = j.connected->offsetVersion;
        }
        if (!j.constraint) {
            if (!j.hasRest) {
                const btTransform anchorWorld = j.self->ObjectPose() * frameSelf;
                j.restFrame = j.connected ? j.connected->ObjectPose().inverse() * anchorWorld : anchorWorld;
                j.restFor = j.connected ? j.connected->rigidbody : nullptr;
                j.hasRest = true;
                if (joint.autoConfigureConnectedAnchor)
                    joint.connectedAnchor = FromBt(j.restFrame.getOrigin());
            }
            const btTransform frameOther = FrameOf(j.connected, OtherFrame(j));
            if (j.connected)
                j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.connected->body, self, frameOther,
                                                                                FrameOf(j.self, frameSelf));
            else
                j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(self, FrameOf(j.self, frameSelf));
            if (!j.connected) j.constraint->setFrames(frameOther, FrameOf(j.self, frameSelf));
            j.selfOffsetSeen = j.self->offsetVersion;
            if (j.connected) j.connectedOffsetSeen = j.connected->offsetVersion;
            dynamics->addConstraint(j.constraint.get(), true);
            Link(*j.self, j);
            if (j.connected && j.connected != j.self) Link(*j.connected, j);
            if (j.connected) UnpairJoined(*j.self, *j.connected);  // joined, the two ends stop touching
            j.applied = false;
        }
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        // Any change of the joint, or a kinematic end that moved, wakes both ends.
        bool wake = j.self->movedAsKinematic || (j.connected && j.connected->movedAsKinematic);
        const bool limitsChanged = !j.applied || !(joint.limits == j.limitsApplied);
        if (limitsChanged) {
            ApplyLimits(c, joint.limits);
            j.limitsApplied = joint.limits;
            j.limitEngaged = {};
            for (int i = 0; i < 3; ++i) {
                const AngularRange r = RangeOf(joint.limits, i);
                j.stopLow[static_cast<size_t>(i)] = r.lo;
                j.stopHigh[static_cast<size_t>(i)] = r.hi;
            }
            wake = true;
        }
        EngageNearLimits(j, j.limitsApplied, lastDt, dynamics->getSolverInfo().m_erp);
        if (!j.applied || joint.solverPasses != j.passesApplied) {
            c.setOverrideNumSolverIterations(joint.solverPasses > 0 ? joint.solverPasses : -1);
            j.passesApplied = joint.solverPasses;
        }
        if (limitsChanged || !(joint.angularDrive == j.driveApplied)) {
            ApplyDrive(c, joint.angularDrive, joint.limits);
            j.driveApplied = joint.angularDrive;
            wake = true;
        }
        if (!j.applied || joint.targetRotation != j.targetApplied) {
            ApplyTarget(c, joint.targetRotation);
            j.targetApplied = joint.targetRotation;
            wake = true;
        }
        j.applied = true;
        if (wake) {
            j.self->Wake();
            if (j.connected) j.connected->Wake();
        }
    }
}

}  // namespace engine
