#pragma once
// An active ragdoll: limb bodies that follow an animated skeleton.
//
// Each limb is a rigid body on its own object (it carries the limb's colliders and meshes),
// paired with a bone of the animated skeleton whose pose it follows. Limbs are listed parents
// first, the pelvis at index 0. The limb objects sit at their bones' pivots and belong under
// the same moving root as the skeleton, so the root carries both. While a limb only shows the
// pose (alive, not Active) it rides on its bone: the ragdoll puts it under the bone at the
// bone's pivot, so the scene tree carries it and a frame costs it nothing until it is read.
// Whenever the simulation moves it, it is back under its own parent.
//
// At its first physics step the ragdoll joins every limb to its parent limb (the limb whose
// bone is the nearest ancestor of its bone) with a joint of humanoid limits, laid out on the
// skeleton's rest pose, and keeps its limbs from touching one another or the prop in hand.
// Authors list limbs and bones only.
//
// Modes:
//   Active    - the limbs are simulated without gravity; each joint's drive turns its limb
//               toward its bone's rotation against the parent bone, pinned limbs (the pelvis)
//               are pulled to their bones' world pose, and a limb that strays farther than
//               the config's maxStray is put back on the pose. They react to impulses and
//               recover.
//   Kinematic - the limbs take the animated pose exactly (they ride on their bones);
//               impulses do nothing.
//   Disabled  - no limb physics at all; the limbs still ride on their bones.
// States:
//   Alive     - as the mode says.
//   Dead      - every drive and pin lets go and the limbs fall limp under gravity onto
//               whatever is below, whatever the mode; a body that has come to rest falls
//               asleep where it lies (it costs the simulation nothing), and wakes when
//               struck; with leaveSimulationAtRest it leaves the simulation once all of it
//               sleeps. Setting Alive again raises onResurrect.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/HumanoidConfig.h"

namespace engine {

class Transform;
class Rigidbody;
class Collider;

enum class RagdollState { Alive = 0, Dead };

struct RagdollLimb {
    Ref<Transform> bone;   // the animated bone this limb follows
    Ref<Rigidbody> body;   // the limb's body; its object is the limb
    LimbGroup group = LimbGroup::Spine;
};

class Ragdoll : public Component {
public:
    Ragdoll();

    // Authored: parents before children, pelvis first.
    std::vector<RagdollLimb> limbs;
    // Authored: the physics layer the limbs' objects move to while the ragdoll is dead, so the
    // fallen can meet less than the living do; below 0 they keep their own.
    int deadLayer = -1;
    // Authored: a dead ragdoll asleep from head to foot leaves the simulation where it lies (its
    // colliders and bodies off, so it costs the world's steps nothing), for a world where
    // nothing could strike the fallen again (their layer meets only unmoving ground). It comes
    // back with the ragdoll's life.
    bool leaveSimulationAtRest = false;

    RagdollMode Mode() const { return mode_; }
    void SetMode(RagdollMode m);
    void SetState(RagdollState s);
    bool IsDead() const { return state_ == RagdollState::Dead; }

    // Sets every limb's drive from the config's rows, and the mode when the config names one;
    // the config is kept (not copied).
    void ApplyConfig(std::shared_ptr<const HumanoidConfig> config);
    const std::shared_ptr<const HumanoidConfig>& Config() const { return config_; }

    // Raised when a dead ragdoll comes back to life.
    Event<> onResurrect;

    // The parent limb of limb i (-1 for the pelvis) and the joint that holds it there; both
    // known once the ragdoll has set itself up (its first step, or any call above).
    int ParentLimb(size_t i) const;
    ConfigurableJoint* Joint(size_t i) const;
    // Limbs of this ragdoll and the prop it holds share this body group (see Rigidbody).
    uint32_t CollisionGroup() const { return collisionGroup_; }

    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;

private:
    struct LimbRig {
        int parent = -1;
        Ref<ConfigurableJoint> joint;
        // The bone's rest pose in its parent limb's bone, for laying the joints out.
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
        float pin = 0;
        JointLimits aliveLimits, deadLimits;
        // The body's own drag and sleep threshold, given back when a dead ragdoll comes to life.
        float drag = 0;
        float angularDrag = 0;
        float sleepThreshold = 0;
        int layer = 0;  // the limb object's own, given back at resurrection
        Ref<Transform> limb;  // the limb's object's
        // Where the limb sits when it does not ride on its bone: its parent and local scale
        // as authored.
        Ref<Transform> home;
        Vector3 homeScale{1, 1, 1};
    };
    bool EnsureSetUp();  // true when it set up just now
    void SetUp();
    void LayOutRestPose();
    void EndLayOut();
    void ApplyBodies();
    void ApplyDrives();
    void Drive(float dt);
    void Seat(size_t i, bool ride);
    static void SendHome(LimbRig& r);
    void Settle();
    bool Simulated() const;

    RagdollMode mode_ = RagdollMode::Active;
    RagdollState state_ = RagdollState::Alive;
    std::shared_ptr<const HumanoidConfig> config_;
    std::vector<LimbRig> rig_;
    std::vector<Collider*> scratch_;  // reused, so switching modes allocates nothing
    uint32_t collisionGroup_;
    int slowSteps_ = 0;  // dead and nearly still for this many steps
    int deadSteps_ = 0;  // dead for this many steps, up to the landing
    bool resting_ = false;  // dead, asleep and out of the simulation
    bool restLaidOut_ = false;
    bool layingOut_ = false;  // this step records the joints' rest pose
};

}  // namespace engine
