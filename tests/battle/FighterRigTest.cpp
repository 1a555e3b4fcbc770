/*
 * Checks the fighter skeleton against the bone table it is built from. The first two tests build
 * real skeletons in a fresh world and compare object paths, overall height and sides; the last
 * reads only the tables and checks the order and names of the limbs. Sizes are measured from limb
 * boxes, as bones that are not limbs, such as the hands, have no part in the figure's height.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/battle/FighterRig.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

using content::FighterBoneId;

namespace {

// World y of a limb's lowest and highest point at the rest pose (every rotation identity).
float Bottom(const engine::Transform& bone, const content::FighterBone& b, float scale) {
    // The bone's position is already scaled, while the table's center and size are not, so only
    // the offset is multiplied. With center.y 0.1, size.y 0.4 and scale 2 the bottom lies 0.2
    // below the bone.
    return bone.Position().y + (b.center.y - b.size.y / 2) * scale;
}
float Top(const engine::Transform& bone, const content::FighterBone& b, float scale) {
    return bone.Position().y + (b.center.y + b.size.y / 2) * scale;
}

}  // namespace

TEST(FighterRig, BuildsTheHierarchyByPath) {
    engine::World world;
    engine::SceneObject& root = world.CreateObject("Fighter");
    content::FighterSkeleton sk = content::BuildFighterSkeleton(root, 1.0f);
    const struct {
        const char* path;
        FighterBoneId id;
    } cases[] = {
        {"Pelvis", FighterBoneId::Pelvis},
        {"Pelvis/Chest/Head", FighterBoneId::Head},
        {"Pelvis/Chest/UpperArm.L/LowerArm.L/Hand.L", FighterBoneId::HandL},
        {"Pelvis/Chest/UpperArm.R/LowerArm.R/Hand.R", FighterBoneId::HandR},
        {"Pelvis/UpperLeg.L/LowerLeg.L", FighterBoneId::LowerLegL},
        {"Pelvis/UpperLeg.R/LowerLeg.R", FighterBoneId::LowerLegR},
    };
    for (const auto& c : cases) {
        engine::SceneObject* o = root.Find(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        // Compares addresses: the path and the bone id must lead to the same Transform, not just
        // to equal positions.
        EXPECT_EQ(&o->transform(), sk.Bone(c.id)) << c.path;
    }
    EXPECT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(sk.Root()->Parent(), &root.transform());
}

TEST(FighterRig, StandsOnTheGroundAtItsHeightAndScales) {
    for (float scale : {1.0f, 2.0f}) {
        engine::World world;
        engine::SceneObject& root = world.CreateObject("Fighter");
        content::FighterSkeleton sk = content::BuildFighterSkeleton(root, scale);
        // Start values beyond any real limb, so the first limb replaces both.
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < content::kFighterBoneCount; ++i) {
            // The bone table and sk.bones are read with the same index, so they must keep the same
            // order.
            const auto& b = content::FighterBones()[static_cast<size_t>(i)];
            const engine::Transform& t = *sk.bones[static_cast<size_t>(i)];
            if (!b.limb) continue;
            low = std::min(low, Bottom(t, b, scale));
            high = std::max(high, Top(t, b, scale));
        }
        EXPECT_NEAR(low, 0.0f, 1e-4f) << scale;
        // The tolerance grows with the figure: 0.02 at scale 1, 0.04 at scale 2.
        EXPECT_NEAR(high, content::kFighterHeight * scale, 0.02f * scale) << scale;
        // The fighter faces +z with its right on +x.
        EXPECT_GT(sk.Bone(FighterBoneId::HandR)->Position().x, 0.0f);
        EXPECT_LT(sk.Bone(FighterBoneId::HandL)->Position().x, 0.0f);
    }
}

TEST(FighterRig, LimbTableListsElevenLimbsParentsFirst) {
    const auto& limbs = content::FighterLimbs();
    const auto& names = content::FighterLimbNames();
    ASSERT_EQ(limbs.size(), 11u);
    EXPECT_EQ(limbs[0], FighterBoneId::Pelvis);
    std::set<int> seen;
    for (size_t i = 0; i < limbs.size(); ++i) {
        const auto& b = content::GetFighterBone(limbs[i]);
        EXPECT_TRUE(b.limb) << b.name;
        EXPECT_EQ(std::string(names[i]), b.name);
        EXPECT_GT(b.size.x, 0.0f) << b.name;
        // A limb's nearest limb ancestor is listed before it.
        int p = b.parent;
        // Climbs past parents that are not limbs. It stops at the nearest limb, or at a negative
        // index when there is none.
        while (p >= 0 && !content::FighterBones()[static_cast<size_t>(p)].limb)
            p = content::FighterBones()[static_cast<size_t>(p)].parent;
        // The first entry, the pelvis, has no limb above it to look for.
        if (i > 0) {
            EXPECT_TRUE(seen.count(p)) << b.name;
        }
        // Stores bone ids as numbers, while p is an index into the bone table, so the lookup above
        // relies on the ids matching the table's order.
        seen.insert(static_cast<int>(limbs[i]));
    }
    for (auto grip : {FighterBoneId::HandL, FighterBoneId::HandR}) EXPECT_FALSE(content::GetFighterBone(grip).limb);
}
