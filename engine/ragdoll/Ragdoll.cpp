#include "engine/ragdoll/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/LimbJointLimits.h"

namespace engine {

namespace {

const HumanoidConfig& DefaultConfig() {
    static const HumanoidConfig config;
    return config;
}

// A dead body's limbs get at least this much drag, so the heap settles instead of twitching
// on its joint limits.
constexpr float kDeadDrag = 0.5f;
constexpr float kDeadAngularDrag = 3;
// Once the whole body has been this slow for a moment it settles, held by heavy drag:
// capsules lying on each other and the ground would otherwise roll and creep for ever. Once
// its hips or chest touch the ground the body has landed, and six tenths of a second after
// death it has anyway (a fighter falling from his feet is down by then); from then on it only
// slides and rolls: slower than a slow walk counts as still.
constexpr float kSettleSpeed = 0.15f;
constexpr int kLandedSteps = 30;
constexpr float kLandedSettleSpeed = 0.5f;
constexpr int kSettleSteps = 4;
constexpr float kSettledDrag = 20;
constexpr float kSettledAngularDrag = 40;
// A little later it falls asleep where it lies, so a battlefield of the fallen costs the
// simulation nothing; it still blocks what falls on it. Struck, it wakes: struck hard it falls
// and settles again, else it goes back to sleep after the same count.
constexpr int kSleepSteps = 6;
constexpr float kDeadSleepThreshold = kSettleSpeed;
// A limp body's joints hold with fewer solver passes than a driven one's: they only keep the
// limbs together, and softness there does not show.
constexpr int kDeadJointPasses = 4;

uint32_t NextCollisionGroup() {
    static uint32_t next = 0;
    return ++next;
}

// Angle times axis of the turn from `from` to `to`, the short way round.
Vector3 TurnBetween(const Quaternion& from, const Quaternion& to) {
    Quaternion d = to * glm::inverse(from);
    if (d.w < 0) d = -d;
    const float s = std::sqrt(std::max(0.0f, 1 - d.w * d.w));
    if (s < 1e-6f) return Vector3(0);
    return Vector3(d.x, d.y, d.z) / s * (2 * std::acos(std::min(d.w, 1.0f)));
}

// The velocity drive of a pinned limb: toward the velocity that closes the gap at `rate`,
// by the share `pin` of the way each step. At a rate of one step and pin 1 the limb lands on
// its bone's pose at the end of the step (before its joints pull back).
Vector3 PinVelocity(const Vector3& velocity, const Vector3& gap, float rate, float pin) {
    return velocity + (gap * rate - velocity) * pin;
}

}  // namespace

Ragdoll::Ragdoll() : collisionGroup_(NextCollisionGroup()) {}

void Ragdoll::SetMode(RagdollMode m) {
    mode_ = m;
    EnsureSetUp();
    ApplyBodies();
}

void Ragdoll::SetState(RagdollState s) {
    if (s == state_) return;
    const bool resurrected = state_ == RagdollState::Dead && s == RagdollState::Alive;
    state_ = s;
    slowSteps_ = deadSteps_ = 0;
    resting_ = false;
    EnsureSetUp();
    ApplyBodies();
    if (resurrected) onResurrect.Raise();
}

void Ragdoll::ApplyConfig(std::shared_ptr<const HumanoidConfig> config) {
    config_ = std::move(config);
    EnsureSetUp();
    if (config_ && config_->aliveMode && *config_->aliveMode != mode_) {
        mode_ = *config_->aliveMode;
        ApplyBodies();  // applies the drives too
    } else {
        ApplyDrives();
    }
}

int Ragdoll::ParentLimb(size_t i) const { return i < rig_.size() ? rig_[i].parent : -1; }

ConfigurableJoint* Ragdoll::Joint(size_t i) const { return i < rig_.size() ? rig_[i].joint.get() : nullptr; }

void Ragdoll::OnEnable() {
    EnsureSetUp();
    ApplyBodies();
}

bool Ragdoll::EnsureSetUp() {
    if (rig_.size() == limbs.size()) return false;
    SetUp();
    return true;
}

void Ragdoll::SetUp() {
    for (LimbRig& r : rig_) SendHome(r);  // the list may have changed: every limb starts at home
    rig_.assign(limbs.size(), LimbRig{});
    restLaidOut_ = layingOut_ = false;
    for (size_t i = 0; i < limbs.size(); ++i) {
        Transform* bone = limbs[i].bone.get();
        Rigidbody* body = limbs[i].body.get();
        if (!bone || !body) continue;
        if (body->collisionGroup != collisionGroup_) {
            body->collisionGroup = collisionGroup_;
            // A body already in the simulation has met its neighbours under its old group.
            if (body->Enabled()) {
                body->SetEnabled(false);
                body->SetEnabled(true);
            }
        }
        // Limbs start on their bones, so a joint that connects before the rest-pose step
        // records a pose that fits the skeleton.
        body->transform().SetPositionAndRotation(bone->Position(), bone->Rotation());
        LimbRig& r = rig_[i];
        r.drag = body->drag;
        r.angularDrag = body->angularDrag;
        r.sleepThreshold = body->sleepThreshold;
        r.layer = body->object().Layer();
        r.limb = &body->transform();
        r.home = body->transform().Parent();
        r.homeScale = body->transform().LocalScale();
        for (Transform* up = bone->Parent(); up && r.parent < 0; up = up->Parent())
            for (size_t j = 0; j < limbs.size(); ++j)
                if (j != i && limbs[j].bone.get() == up) r.parent = static_cast<int>(j);
        if (r.parent < 0) continue;
        const RagdollLimb& parent = limbs[static_cast<size_t>(r.parent)];
        Transform& parentBone = *parent.bone;
        const Quaternion inv = glm::inverse(parentBone.Rotation());
        r.restRotation = inv * bone->Rotation();
        r.restPosition = inv * (bone->Position() - parentBone.Position());
        if (!parent.body) continue;
        ConfigurableJoint* joint = body->object().GetComponent<ConfigurableJoint>();
        if (!joint) joint = &body->object().AddComponent<ConfigurableJoint>();
        joint->connectedBody = parent.body;
        joint->anchor = Vector3(0);
        r.aliveLimits = HumanoidJointLimits(limbs[i].group, parent.group, true);
        r.deadLimits = HumanoidJointLimits(limbs[i].group, parent.group, false);
        r.joint = joint;
    }
    ApplyBodies();
}

bool Ragdoll::Simulated() const { return IsDead() ? !resting_ : mode_ != RagdollMode::Disabled; }

// The joints take their rest pose from the limbs at their first simulated step, so that one
// step has every limb dynamic and laid out on the skeleton's rest pose around the pelvis,
// whatever the animation and the mode; the limits then read against the rest pose.
void Ragdoll::LayOutRestPose() {
    layingOut_ = true;
    for (size_t i = 0; i < limbs.size(); ++i) {
        Transform* bone = limbs[i].bone.get();
        Rigidbody* body = limbs[i].body.get();
        if (!bone || !body) continue;
        Seat(i, false);
        // A push given before this step (a throw's wobble on a body just built) carries on
        // from the rest pose; a limb that was kinematic or off starts still.
        const bool wasSimulated = body->Enabled() && !body->IsKinematic();
        body->SetEnabled(true);
        body->SetKinematic(false);
        body->SetUseGravity(false);
        if (!wasSimulated) {
            body->SetVelocity(Vector3(0));
            body->SetAngularVelocity(Vector3(0));
        }
        const int p = rig_[i].parent;
        Transform& t = body->transform();
        if (p < 0 || !limbs[static_cast<size_t>(p)].body) {
            t.SetPositionAndRotation(bone->Position(), bone->Rotation());
            continue;
        }
        const Transform& up = limbs[static_cast<size_t>(p)].body->transform();
        t.SetPositionAndRotation(up.Position() + up.Rotation() * rig_[i].restPosition,
                                 up.Rotation() * rig_[i].restRotation);
    }
}

void Ragdoll::ApplyBodies() {
    if (layingOut_) return;  // the rest pose step ends first; the next step applies the rest
    const bool dead = IsDead();
    const bool on = Simulated();
    for (size_t i = 0; i < limbs.size(); ++i) {
        Rigidbody* b = limbs[i].body.get();
        if (!b) continue;
        Seat(i, !dead && mode_ != RagdollMode::Active);
        // Disabled takes the limbs out of the simulation altogether, colliders included.
        scratch_.clear();
        b->object().GetComponents(scratch_);
        for (Collider* c : scratch_)
            if (c->Enabled() != on) c->SetEnabled(on);
        if (b->Enabled() != on) b->SetEnabled(on);
        const int layer = dead && deadLayer >= 0 ? deadLayer : rig_[i].layer;
        if (b->object().Layer() != layer) b->object().SetLayer(layer);
        if (!on) continue;
        b->SetKinematic(!dead && mode_ == RagdollMode::Kinematic);
        b->SetUseGravity(dead);
        b->drag = dead ? std::max(rig_[i].drag, kDeadDrag) : rig_[i].drag;
        b->angularDrag = dead ? std::max(rig_[i].angularDrag, kDeadAngularDrag) : rig_[i].angularDrag;
        b->sleepThreshold = dead ? std::max(rig_[i].sleepThreshold, kDeadSleepThreshold) : rig_[i].sleepThreshold;
    }
    ApplyDrives();
}

void Ragdoll::ApplyDrives() {
    const HumanoidConfig& c = config_ ? *config_ : DefaultConfig();
    const bool dead = IsDead();
    for (size_t i = 0; i < rig_.size(); ++i) {
        const LimbGroupDrive& g = c.Group(limbs[i].group);
        LimbRig& r = rig_[i];
        r.pin = dead ? 0 : std::clamp(g.pin, 0.0f, 1.0f);
        if (ConfigurableJoint* j = r.joint.get()) {
            j->angularDrive = dead ? JointDrive{} : JointDrive{c.driveStrength * g.strength, c.driveDamping * g.damping};
            j->limits = dead ? r.deadLimits : r.aliveLimits;
            j->solverPasses = dead ? kDeadJointPasses : c.jointSolverPasses;
        }
    }
}

void Ragdoll::Drive(float dt) {
    const HumanoidConfig& c = config_ ? *config_ : DefaultConfig();
    for (size_t i = 0; i < limbs.size(); ++i) {
        Transform* bone = limbs[i].bone.get();
        Rigidbody* body = limbs[i].body.get();
        if (!bone || !body || body->IsKinematic()) continue;
        const LimbRig& r = rig_[i];
        Transform& t = body->transform();
        const Vector3 bonePos = bone->Position();
        const Quaternion boneRot = bone->Rotation();
        if (glm::distance(t.Position(), bonePos) > c.maxStray) {
            t.SetPositionAndRotation(bonePos, boneRot);
            body->SetVelocity(Vector3(0));
            body->SetAngularVelocity(Vector3(0));
            continue;
        }
        ConfigurableJoint* j = r.joint.get();
        if (const Transform* parentBone = j ? limbs[static_cast<size_t>(r.parent)].bone.get() : nullptr) {
            const Quaternion wanted = glm::inverse(parentBone->Rotation()) * boneRot;
            j->targetRotation = glm::inverse(j->RestLocalRotation()) * wanted;
        }
        if (r.pin > 0 && dt > 0) {
            const float rate = std::clamp(c.pinStrength, 0.0f, 1 / dt);
            body->SetVelocity(PinVelocity(body->Velocity(), bonePos - t.Position(), rate, r.pin));
            body->SetAngularVelocity(
                PinVelocity(body->AngularVelocity(), TurnBetween(t.Rotation(), boneRot), rate, r.pin));
        }
    }
}

void Ragdoll::Settle() {
    if (resting_) return;
    deadSteps_ = std::min(deadSteps_ + 1, kLandedSteps);
    float fastest = 0;
    bool asleep = true;
    for (const RagdollLimb& l : limbs)
        if (const Rigidbody* b = l.body.get()) {
            fastest = std::max(fastest, glm::length(b->Velocity()));
            asleep = asleep && b->IsSleeping();
            // Down on the hips or the chest, the body has landed, however soon.
            if ((l.group == LimbGroup::Hips || l.group == LimbGroup::Spine) && b->IsTouching()) deadSteps_ = kLandedSteps;
        }
    if (asleep) {
        if (leaveSimulationAtRest) {
            resting_ = true;
            ApplyBodies();
        }
        return;
    }
    const float still = deadSteps_ >= kLandedSteps ? kLandedSettleSpeed : kSettleSpeed;
    if (fastest >= still)
        slowSteps_ = 0;
    else if (slowSteps_ >= kSleepSteps)
        slowSteps_ = kSettleSteps;  // put to sleep and woken since: sleeps again after the count
    else
        ++slowSteps_;
    const bool settled = slowSteps_ >= kSettleSteps;
    for (size_t i = 0; i < limbs.size(); ++i)
        if (Rigidbody* b = limbs[i].body.get()) {
            b->drag = std::max(rig_[i].drag, settled ? kSettledDrag : kDeadDrag);
            b->angularDrag = std::max(rig_[i].angularDrag, settled ? kSettledAngularDrag : kDeadAngularDrag);
            if (slowSteps_ == kSleepSteps) b->Sleep();
        }
}

// A riding limb sits at its bone's pivot, turned as the bone, as large as at home.
void Ragdoll::Seat(size_t i, bool ride) {
    if (i >= rig_.size() || !limbs[i].bone || !rig_[i].limb) return;
    LimbRig& r = rig_[i];
    if (!ride) {
        SendHome(r);
        return;
    }
    Transform& t = *r.limb;
    Transform& bone = *limbs[i].bone;
    if (t.Parent() == &bone) return;
    t.SetParent(&bone, false);
    if (t.Parent() != &bone) return;  // the bone hangs under the limb: the misuse is reported
    t.SetLocalPosition(Vector3(0));
    t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    const Vector3 home = r.home ? r.home->LossyScale() : Vector3(1), under = bone.LossyScale();
    Vector3 scale = r.homeScale;
    if (under != home)
        for (int k = 0; k < 3; ++k)
            if (under[k] != 0) scale[k] *= home[k] / under[k];
    t.SetLocalScale(scale);
}

void Ragdoll::SendHome(LimbRig& r) {
    Transform* t = r.limb.get();
    if (!t || t->Parent() == r.home.get()) return;
    t->SetParent(r.home.get(), true);
    t->SetLocalScale(r.homeScale);
}

void Ragdoll::OnPhysicsStep() {
    // Joints made inside a physics step join the simulation from the next one on.
    if (EnsureSetUp()) return;
    if (layingOut_) EndLayOut();
    if (!restLaidOut_ && Simulated() && !rig_.empty()) {
        LayOutRestPose();
        return;
    }
    if (IsDead()) {
        Settle();
        return;
    }
    // Kinematic and disabled limbs ride on their bones.
    if (mode_ == RagdollMode::Active) Drive(world().time().fixedDeltaTime);
}

// Limbs listed since the last step ride from this frame on; the rest-pose step has run once
// the frame's physics is done, and the limbs go back on the pose.
void Ragdoll::OnAfterFrame() {
    EnsureSetUp();
    if (layingOut_) EndLayOut();
}

void Ragdoll::EndLayOut() {
    layingOut_ = false;
    restLaidOut_ = true;
    ApplyBodies();
}

}  // namespace engine
