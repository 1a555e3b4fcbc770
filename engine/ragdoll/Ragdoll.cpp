#include "engine/ragdoll/Ragdoll.h"

#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::SetMode(RagdollMode m) {
    mode_ = m;
    ApplyBodies();
}

void Ragdoll::SetState(RagdollState s) {
    if (s == state_) return;
    const bool resurrected = state_ == RagdollState::Dead && s == RagdollState::Alive;
    state_ = s;
    ApplyBodies();
    if (resurrected) onResurrect.Raise();
}

void Ragdoll::ApplyConfig(std::shared_ptr<const HumanoidConfig> config) {
    config_ = std::move(config);
    ApplyBodies();
}

void Ragdoll::OnEnable() { ApplyBodies(); }

// First version: the limbs follow the pose in every living mode; a dead ragdoll's limbs are
// let go to fall under gravity.
void Ragdoll::ApplyBodies() {
    const bool limp = state_ == RagdollState::Dead;
    for (auto& l : limbs) {
        Rigidbody* b = l.body.get();
        if (!b) continue;
        b->SetKinematic(!limp);
        b->SetUseGravity(limp);
    }
}

void Ragdoll::FollowPose() {
    for (auto& l : limbs) {
        Transform* bone = l.bone.get();
        Rigidbody* b = l.body.get();
        if (!bone || !b) continue;
        b->transform().SetPositionAndRotation(bone->Position(), bone->Rotation());
    }
}

void Ragdoll::OnPhysicsStep() {
    if (state_ != RagdollState::Dead) FollowPose();
}

void Ragdoll::OnAfterFrame() {
    if (state_ != RagdollState::Dead) FollowPose();
}

}  // namespace engine
