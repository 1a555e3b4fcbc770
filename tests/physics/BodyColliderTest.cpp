/*
 * Checks that a body made of several colliders still answers part by part: rays, overlap queries
 * and triggers name the child collider they met, while the body's own object hears of the contact
 * as well. ThreePart lays out the row and steps the world once before a test asks it anything. The
 * last test then moves the whole body by hand and queries it with no step in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace phys_test;

namespace {

// A floating dynamic body of three solid colliders side by side along x, each on its own layer:
// "core" on the body's object (layer 1) and "left" / "right" on children (layers 2 and 3).
struct ThreePart {
    // Members are initialised in the order they are declared, so the world must stay first and
    // root must stay ahead of the children and the body made from it.
    World world;
    SceneObject& root = world.CreateObject("core");
    SceneObject& left = world.CreateObject("left", &root);
    SceneObject& right = world.CreateObject("right", &root);
    Rigidbody& body = root.AddComponent<Rigidbody>();

    ThreePart() {
        root.SetLayer(1);
        left.SetLayer(2);
        right.SetLayer(3);
        root.transform().SetPosition({0, 5, 0});
        left.transform().SetLocalPosition({-1, 0, 0});
        right.transform().SetLocalPosition({1, 0, 0});
        for (SceneObject* o : {&root, &left, &right}) o->AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        body.SetUseGravity(false);
        Steps(world, 1);
    }
};

TEST(BodyColliderTest, RaysNameTheColliderOfABodyTheyHit) {
    struct Case {
        float x;
        uint32_t mask;
        const char* want;  // nullptr: a miss
    };
    // A mask holds one bit per layer, so 1u << 3 lets through only "right" and 1u << 2 only
    // "left". Over x = 1 the bit for "left" therefore misses, and over x = 0 the bits of both
    // children miss "core" on layer 1.
    const std::vector<Case> cases = {
        {-1, Physics::AllLayers, "left"}, {0, Physics::AllLayers, "core"}, {1, Physics::AllLayers, "right"},
        {1, 1u << 3, "right"}, {1, 1u << 2, nullptr}, {0, (1u << 2) | (1u << 3), nullptr},
    };
    ThreePart p;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " mask " + std::to_string(c.mask));
        RaycastHit hit;
        const bool got = Physics::Raycast(Ray{{c.x, 10, 0}, {0, -1, 0}}, hit, 20, c.mask);
        ASSERT_EQ(got, c.want != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->object().Name(), c.want);
        // The centres are at y = 5 and the boxes are 0.5 high, so their tops are at 5 + 0.25.
        EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    }
    // Along the row, the mask lets the ray pass the parts it leaves out.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 5, 0}, {1, 0, 0}}, hit, 20, 1u << 3));
    EXPECT_EQ(hit.collider->object().Name(), "right");
    // The near face of "right" is at 1 - 0.25; a hit on "left" would have given -1.25.
    EXPECT_NEAR(hit.point.x, 0.75f, 1e-3f);
}

TEST(BodyColliderTest, TriggersAndOverlapsMeetEachColliderOfABody) {
    for (const char* part : {"left", "core", "right"}) {
        SCOPED_TRACE(part);
        ThreePart p;
        const float x = std::string(part) == "left" ? -1.0f : std::string(part) == "core" ? 0.0f : 1.0f;
        // The sphere reaches down to 5.4 - 0.2 = 5.2, just under the parts' tops at 5.25. The
        // neighbouring boxes start 0.75 away along x, so it meets one part only.
        SceneObject& zone = MakeSphere(p.world, "zone", {x, 5.4f, 0}, 0.2f, true);
        ContactLog& zoneLog = zone.AddComponent<ContactLog>();
        ContactLog& bodyLog = p.root.AddComponent<ContactLog>();
        Steps(p.world, 2);
        // The zone is told the part's name, not the body's. For "core" the collider and the body
        // share one object, and its log must still hold a single begin.
        EXPECT_EQ(zoneLog.order, std::vector<std::string>{std::string("begin:") + part});
        EXPECT_EQ(bodyLog.order, std::vector<std::string>{"begin:zone"}) << "the body's object hears its parts";
        EXPECT_EQ(zoneLog.stays, 1);

        std::array<Collider*, 8> found{};
        const int n = Physics::OverlapSphere({x, 5.4f, 0}, 0.2f, found);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(found[static_cast<size_t>(i)]->object().Name());
        // Sorted because the test does not depend on the order in which the query fills the array;
        // the trigger zone itself is among the results.
        std::sort(names.begin(), names.end());
        std::vector<std::string> want{part, "zone"};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);

        // Moved off the part by hand, the zone's contact ends.
        zone.transform().SetPosition({x, 7, 0});
        Steps(p.world, 1);
        EXPECT_EQ(zoneLog.ends, 1);
    }
}

TEST(BodyColliderTest, ABodyMovedByHandIsFoundThereBeforeTheNextStep) {
    ThreePart p;
    p.root.transform().SetPosition({10, 5, 0});
    RaycastHit hit;
    // No step has run since the move, so the query itself has to take the new transform into
    // account. "right" is now at 10 + 1.
    ASSERT_TRUE(Physics::Raycast(Ray{{11, 10, 0}, {0, -1, 0}}, hit, 20));
    EXPECT_EQ(hit.collider->object().Name(), "right");
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 1.5f, found), 0) << "nothing left where it was";
    // Only "left", now at x = 9, is within 0.3; the nearest face of "core" is at 9.75.
    EXPECT_EQ(Physics::OverlapSphere({9, 5, 0}, 0.3f, found), 1);
    // The step keeps the new place.
    Steps(p.world, 1);
    EXPECT_NEAR(p.root.transform().Position().x, 10, 1e-4f);
}

}  // namespace
