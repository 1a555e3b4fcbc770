#pragma once
// A bare ragdoll fighter for tests and benchmarks: a kinematic root carrying the fighter
// skeleton and one capsule limb per rig limb, both as the root's children, and the ragdoll
// on the root listing them. Built inactive and then switched on, as a template is, so every
// component starts with the whole fighter in place.
#include <array>
#include <string>

#include "content/battle/FighterRig.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"

namespace test_rig {

struct RagdollFighter {
    engine::SceneObject* root = nullptr;
    engine::Rigidbody* rootBody = nullptr;
    engine::Ragdoll* ragdoll = nullptr;
    content::FighterSkeleton skeleton;
    std::array<engine::Rigidbody*, content::kFighterLimbCount> limbs{};

    engine::Transform& Bone(content::FighterBoneId id) const { return *skeleton.Bone(id); }
    engine::Transform& BoneOf(size_t limb) const { return Bone(content::FighterLimbs()[limb]); }
};

inline RagdollFighter MakeRagdollFighter(engine::World& w, const engine::Vector3& at, int limbLayer = 0) {
    using namespace engine;
    RagdollFighter f;
    f.root = &w.CreateObject("Fighter");
    f.root->SetActive(false);
    f.root->transform().SetPosition(at);
    f.rootBody = &f.root->AddComponent<Rigidbody>();
    f.rootBody->SetKinematic(true);
    f.skeleton = content::BuildFighterSkeleton(*f.root, 1);
    f.ragdoll = &f.root->AddComponent<Ragdoll>();
    for (size_t i = 0; i < content::kFighterLimbCount; ++i) {
        const content::FighterBoneId id = content::FighterLimbs()[i];
        const content::FighterBone& b = content::GetFighterBone(id);
        Transform& bone = f.Bone(id);
        SceneObject& limb = w.CreateObject(std::string("Limb ") + b.name, f.root);
        limb.SetLayer(limbLayer);
        limb.transform().SetPositionAndRotation(bone.Position(), bone.Rotation());
        auto& cap = limb.AddComponent<CapsuleCollider>();
        cap.center = b.center;
        cap.radius = std::max(b.size.x, b.size.z) / 2;
        cap.height = b.size.y;
        auto& body = limb.AddComponent<Rigidbody>();
        body.mass = 600 * b.size.x * b.size.y * b.size.z;  // about a body's density in a capsule
        f.limbs[i] = &body;
        f.ragdoll->limbs.push_back({Ref<Transform>(&bone), Ref<Rigidbody>(&body), b.group});
    }
    f.root->SetActive(true);
    return f;
}

}  // namespace test_rig
