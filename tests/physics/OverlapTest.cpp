/*
 * Checks the sphere overlap query against small scenes of colliders. Each test builds its own
 * world, asks through one helper that turns the hits into a set of names, and compares that set
 * with the expected one, so the order of hits does not matter. The scenes vary shape, reach, layer
 * and movement, and some queries run with no physics step since the last change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace phys_test;

namespace {

// Only the first n entries of the buffer are read, n being the count the query returns. Two hits
// on objects of one name would merge, so objects in a scene need distinct names.
std::set<std::string> Overlap(const Vector3& c, float r, uint32_t mask = Physics::AllLayers) {
    std::array<Collider*, 32> buf{};
    int n = Physics::OverlapSphere(c, r, buf, mask);
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) names.insert(buf[i]->object().Name());
    return names;
}

TEST(OverlapTest, FindsExactlyTheCollidersReachingIntoTheSphere) {
    World world;
    // Query: centre 0, radius 2.
    MakeSphere(world, "sphere on the radius", {2.5f, 0, 0}, 0.5f);
    // The nearest point is 2.51 - 0.5 = 2.01 away, a centimetre too far.
    MakeSphere(world, "sphere just outside", {-2.51f, 0, 0}, 0.5f);
    MakeBox(world, "box face on the radius", {0, 0, 2.5f}, {1, 1, 1});
    MakeBox(world, "box just outside", {0, 0, -2.52f}, {1, 1, 1});
    // Axis-aligned its face would be at 2.1; turned, its edge reaches 1.89.
    MakeBox(world, "turned box", {0, 2.6f, 0}, {1, 1, 1}).transform().SetRotation(math::Euler(0, 0, 45));
    SceneObject& cap = world.CreateObject("capsule along x");
    // The side reaches 2.3 - 0.3 = 2.0 from the centre, so this too is a touch exactly on the
    // radius.
    cap.transform().SetPosition({0, -2.3f, 0});
    auto& cc = cap.AddComponent<CapsuleCollider>();
    cc.radius = 0.3f;
    cc.height = 6;
    cc.direction = 0;
    MakeSphere(world, "trigger inside", {0.5f, 0.5f, 0}, 0.2f, true);
    MakeSphere(world, "disabled inside", {-0.5f, 0.5f, 0}, 0.2f).GetComponent<Collider>()->SetEnabled(false);
    SceneObject& inactive = MakeSphere(world, "inactive inside", {-0.5f, -0.5f, 0}, 0.2f);
    inactive.SetActive(false);

    const std::set<std::string> want = {"sphere on the radius", "box face on the radius", "turned box",
                                        "capsule along x", "trigger inside"};
    EXPECT_EQ(Overlap({0, 0, 0}, 2), want) << "before any step";
    world.Step(0.02f);
    EXPECT_EQ(Overlap({0, 0, 0}, 2), want) << "after a step";
    EXPECT_TRUE(Overlap({10, 10, 10}, 1).empty());
}

TEST(OverlapTest, RespectsTheLayerMaskAndTheBuffer) {
    World world;
    MakeSphere(world, "a", {0, 0, 0}, 0.5f, false, 3);
    MakeSphere(world, "b", {0.5f, 0, 0}, 0.5f, false, 5);
    MakeSphere(world, "c", {-0.5f, 0, 0}, 0.5f, false, 5);
    EXPECT_EQ(Overlap({0, 0, 0}, 1, 1u << 3), std::set<std::string>{"a"});
    EXPECT_EQ(Overlap({0, 0, 0}, 1, 1u << 5), (std::set<std::string>{"b", "c"}));
    EXPECT_TRUE(Overlap({0, 0, 0}, 1, 1u << 4).empty());

    std::array<Collider*, 2> small{};
    // All three spheres reach into the query, but the count stops at the buffer's size; the empty
    // span below gives 0.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, small), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, std::span<Collider*>()), 0);
}

TEST(OverlapTest, FollowsCollidersMovedByTheirParentsAndByBodies) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = MakeSphere(world, "child", {0, 0, 0}, 0.5f);
    child.transform().SetParent(&parent.transform());
    SceneObject& faller = MakeSphere(world, "faller", {5, 3, 0}, 0.5f);
    faller.AddComponent<Rigidbody>();
    world.Step(0.02f);

    parent.transform().SetPosition({0, 0, 8});  // moved by hand, no step since
    EXPECT_TRUE(Overlap({0, 0, 0}, 1).empty());
    EXPECT_EQ(Overlap({0, 0, 8}, 1), std::set<std::string>{"child"});

    Steps(world, 25);  // half a second of free fall: about 1.2 down
    const Vector3 at = faller.transform().Position();
    // Below y = 2 the faller's top is under 2.5, clear of the next query's lowest point at 2.6.
    ASSERT_LT(at.y, 2.0f);
    EXPECT_TRUE(Overlap({5, 3, 0}, 0.4f).empty());
    EXPECT_EQ(Overlap(at, 0.1f), std::set<std::string>{"faller"});
}

}  // namespace
