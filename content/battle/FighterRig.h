#pragma once
// The fighters' rig: one skeleton shared by the ragdoll, the clips and the fighter templates.
// y up, +z forward (the fighter faces +z, its right is +x); every bone's rest rotation is the
// identity, so a clip's key rotation is the bone's whole local rotation. Each bone's object
// sits at its joint (the pivot). Arms and legs hang along -y at rest. Hand.* are grip points
// for held props: a prop's blade, barrel or haft points along its hand's +z (forward while the
// arm hangs at rest); the clips turn the hands to aim it.
#include <array>
#include <span>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ragdoll/HumanoidConfig.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace content {

enum class FighterBoneId : int {
    Pelvis = 0,
    Chest,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    Count
};
inline constexpr int kFighterBoneCount = static_cast<int>(FighterBoneId::Count);

struct FighterBone {
    const char* name;          // the bone object's name, e.g. "UpperArm.L"
    int parent;                // index in the bone table, -1 for the pelvis (child of the builder's parent)
    engine::Vector3 rest;      // local position at scale 1 (the joint, relative to the parent bone)
    // The limb's shape in the bone's own space at scale 1: the box a capsule fills (the
    // renderer's meshOffset / meshSize; a capsule collider of radius size.x / 2 and height
    // size.y). Zero size for a grip point.
    engine::Vector3 center;
    engine::Vector3 size;
    bool limb;                 // a ragdoll limb (Hand.* are grip points, not limbs)
    engine::LimbGroup group;
};

// Every bone, parents before children, indexed by FighterBoneId.
std::span<const FighterBone, kFighterBoneCount> FighterBones();
const FighterBone& GetFighterBone(FighterBoneId id);

// The 11 limbs, parents first (pelvis first), as the ragdoll lists them.
inline constexpr int kFighterLimbCount = 11;
const std::array<FighterBoneId, kFighterLimbCount>& FighterLimbs();
const std::array<const char*, kFighterLimbCount>& FighterLimbNames();

// Height of the standing figure at scale 1: feet at y 0, top of the head at this height.
inline constexpr float kFighterHeight = 0.75f;

// The bone objects built under a parent, indexed by FighterBoneId.
struct FighterSkeleton {
    std::array<engine::Ref<engine::Transform>, kFighterBoneCount> bones;
    engine::Transform* Bone(FighterBoneId id) const { return bones[static_cast<size_t>(id)].get(); }
    engine::Transform* Root() const { return Bone(FighterBoneId::Pelvis); }
};

// Makes the bone objects (no renderers, no bodies) under `parent`, at their rest pose scaled
// by `scale`: the pelvis a direct child of `parent`, the feet on the parent's y = 0.
FighterSkeleton BuildFighterSkeleton(engine::SceneObject& parent, float scale);

}  // namespace content
