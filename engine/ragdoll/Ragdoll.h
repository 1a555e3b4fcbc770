#pragma once
// An active ragdoll: limb bodies that follow an animated skeleton.
//
// Each limb is a rigid body on its own object (it carries the limb's colliders and meshes),
// paired with a bone of the animated skeleton whose pose it follows. Limbs are listed parents
// first, the pelvis at index 0.
//
// Modes:
//   Active    - the limbs are simulated; their drives pull them toward the animated pose, so
//               they react to impulses and recover.
//   Kinematic - the limbs take the animated pose exactly, every frame; impulses do nothing.
//   Disabled  - no limb physics at all; the limbs still show the animated pose.
// States:
//   Alive     - as the mode says.
//   Dead      - every drive and pin lets go and the limbs fall limp under gravity onto
//               whatever is below, whatever the mode. Setting Alive again raises onResurrect.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ragdoll/HumanoidConfig.h"

namespace engine {

class Transform;
class Rigidbody;

enum class RagdollMode { Active = 0, Kinematic, Disabled };
enum class RagdollState { Alive = 0, Dead };

struct RagdollLimb {
    Ref<Transform> bone;   // the animated bone this limb follows
    Ref<Rigidbody> body;   // the limb's body; its object is the limb
    LimbGroup group = LimbGroup::Spine;
};

class Ragdoll : public Component {
public:
    // Authored: parents before children, pelvis first.
    std::vector<RagdollLimb> limbs;

    RagdollMode Mode() const { return mode_; }
    void SetMode(RagdollMode m);
    RagdollState State() const { return state_; }
    void SetState(RagdollState s);
    bool IsDead() const { return state_ == RagdollState::Dead; }

    // Sets every limb's drive from the config's rows; the config is kept (not copied).
    void ApplyConfig(std::shared_ptr<const HumanoidConfig> config);
    const std::shared_ptr<const HumanoidConfig>& Config() const { return config_; }

    // Raised when a dead ragdoll comes back to life.
    Event<> onResurrect;

    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;

private:
    void FollowPose();
    void ApplyBodies();

    RagdollMode mode_ = RagdollMode::Active;
    RagdollState state_ = RagdollState::Alive;
    std::shared_ptr<const HumanoidConfig> config_;
};

}  // namespace engine
