/*
 * Defines the fighter's bone hierarchy at scale 1 and builds it as a tree of scene objects. One
 * table drives everything: the bone id is the row index, the parent column links the rows, and the
 * limb list picks out the bones that have a box. The skeleton builder walks the table once from
 * top to bottom, so a parent's row must come before its children's.
 */
#include "content/battle/FighterRig.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace content {

using engine::LimbGroup;
using Id = FighterBoneId;

namespace {

// Turns a bone id into its row in kBones, so the rows must keep the order of the enum.
constexpr int P(Id id) { return static_cast<int>(id); }

// Chunky proportions so a figure reads from a few metres away: big head, thick limbs. The
// pelvis joint is at hip height, the feet end on y = 0, the head's top at about 0.75.
const FighterBone kBones[kFighterBoneCount] = {
    // name          parent              rest                      center                size                    limb   group
    {"Pelvis",     -1,                {0, 0.36f, 0},            {0, 0.01f, 0},        {0.16f, 0.17f, 0.11f},  true,  LimbGroup::Hips},
    {"Chest",      P(Id::Pelvis),     {0, 0.09f, 0},            {0, 0.085f, 0},       {0.19f, 0.2f, 0.13f},   true,  LimbGroup::Spine},
    {"Head",       P(Id::Chest),      {0, 0.17f, 0},            {0, 0.06f, 0},        {0.15f, 0.15f, 0.15f},  true,  LimbGroup::Head},
    {"UpperArm.L", P(Id::Chest),      {-0.125f, 0.15f, 0},      {0, -0.07f, 0},       {0.075f, 0.16f, 0.075f}, true, LimbGroup::Arm},
    {"LowerArm.L", P(Id::UpperArmL),  {0, -0.14f, 0},           {0, -0.065f, 0},      {0.065f, 0.15f, 0.065f}, true, LimbGroup::Arm},
    {"Hand.L",     P(Id::LowerArmL),  {0, -0.14f, 0},           {0, 0, 0},            {0, 0, 0},              false, LimbGroup::Hand},
    {"UpperArm.R", P(Id::Chest),      {0.125f, 0.15f, 0},       {0, -0.07f, 0},       {0.075f, 0.16f, 0.075f}, true, LimbGroup::Arm},
    {"LowerArm.R", P(Id::UpperArmR),  {0, -0.14f, 0},           {0, -0.065f, 0},      {0.065f, 0.15f, 0.065f}, true, LimbGroup::Arm},
    {"Hand.R",     P(Id::LowerArmR),  {0, -0.14f, 0},           {0, 0, 0},            {0, 0, 0},              false, LimbGroup::Hand},
    {"UpperLeg.L", P(Id::Pelvis),     {-0.06f, -0.01f, 0},      {0, -0.085f, 0},      {0.085f, 0.19f, 0.085f}, true, LimbGroup::Leg},
    {"LowerLeg.L", P(Id::UpperLegL),  {0, -0.17f, 0},           {0, -0.09f, 0},       {0.075f, 0.18f, 0.075f}, true, LimbGroup::Leg},
    {"UpperLeg.R", P(Id::Pelvis),     {0.06f, -0.01f, 0},       {0, -0.085f, 0},      {0.085f, 0.19f, 0.085f}, true, LimbGroup::Leg},
    {"LowerLeg.R", P(Id::UpperLegR),  {0, -0.17f, 0},           {0, -0.09f, 0},       {0.075f, 0.18f, 0.075f}, true, LimbGroup::Leg},
};

// The rows marked as limbs, which leaves out the two hands with their zero-sized boxes: 13 bones
// give 11 limbs. Keep it in step with the table's limb column.
constexpr std::array<Id, kFighterLimbCount> kLimbs = {
    Id::Pelvis,    Id::Chest,     Id::Head,      Id::UpperArmL, Id::LowerArmL, Id::UpperArmR,
    Id::LowerArmR, Id::UpperLegL, Id::LowerLegL, Id::UpperLegR, Id::LowerLegR,
};

// Entry i names the bone at kLimbs[i], so both arrays can be walked with one index.
std::array<const char*, kFighterLimbCount> MakeLimbNames() {
    std::array<const char*, kFighterLimbCount> names{};
    for (size_t i = 0; i < kLimbs.size(); ++i) names[i] = kBones[P(kLimbs[i])].name;
    return names;
}

}  // namespace

std::span<const FighterBone, kFighterBoneCount> FighterBones() { return std::span<const FighterBone, kFighterBoneCount>(kBones); }

// The id is not range-checked; it must be one of the table's rows.
const FighterBone& GetFighterBone(FighterBoneId id) { return kBones[P(id)]; }

const std::array<FighterBoneId, kFighterLimbCount>& FighterLimbs() { return kLimbs; }

const std::array<const char*, kFighterLimbCount>& FighterLimbNames() {
    static const std::array<const char*, kFighterLimbCount> names = MakeLimbNames();
    return names;
}

FighterSkeleton BuildFighterSkeleton(engine::SceneObject& parent, float scale) {
    FighterSkeleton skeleton;
    engine::World& world = parent.world();
    for (int i = 0; i < kFighterBoneCount; ++i) {
        const FighterBone& b = kBones[i];
        // Parent -1 hangs the pelvis from the given object; other bones look up an entry filled
        // earlier in this loop.
        engine::SceneObject* up = b.parent < 0 ? &parent : &skeleton.bones[static_cast<size_t>(b.parent)]->object();
        engine::SceneObject& o = world.CreateObject(b.name, up);
        // Only the joint offsets are scaled, not the objects: at scale 2 the chest sits 0.18 above
        // the pelvis instead of 0.09, while the table's box centres and sizes stay at scale 1.
        o.transform().SetLocalPosition(b.rest * scale);
        skeleton.bones[static_cast<size_t>(i)] = engine::Ref<engine::Transform>(&o.transform());
    }
    return skeleton;
}

}  // namespace content
