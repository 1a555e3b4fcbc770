/*
 * Casts rays through a small physics world and checks which collider is reported, where, and which
 * ones are left out. The fixture gives each test a fresh world and one shared downward ray, and
 * the static raycast call fills a hit record that tests reuse between casts. Most tests cast
 * without stepping the simulation, so a query has to see transforms, shape fields, enabled flags
 * and destruction as they stand at the call.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace phys_test;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    World world;
    // Starts at y = 10 with a unit direction, so a surface at height y is hit at distance 10 - y:
    // the sphere top at 3.5 gives 6.5.
    const Ray down{{0, 10, 0}, {0, -1, 0}};
};

TEST_F(RaycastTest, NearestOfTwoIsHitWithPointNormalAndDistance) {
    MakeBox(world, "far", {0, 0, 0}, {4, 1, 4});  // top face at y = 0.5
    MakeSphere(world, "near", {0, 3, 0}, 0.5f);   // top at y = 3.5
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->object().Name(), "near");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // From below the sphere the box is the nearest.
    ASSERT_TRUE(Physics::Raycast(Ray{{1.5f, 10, 0}, {0, -1, 0}}, hit, 100));
    // At x = 1.5 the ray passes beside the sphere, which reaches only x = 0.5, and meets the box,
    // which spans x from -2 to 2.
    EXPECT_EQ(hit.collider->object().Name(), "far");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, MaskDistanceAndDisablingKeepCollidersOutOfTheRay) {
    SceneObject& a = MakeSphere(world, "masked", {0, 3, 0}, 0.5f, false, 5);
    SceneObject& b = MakeSphere(world, "beyond", {0, -20, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, ~(1u << 5)));
    EXPECT_EQ(hit.collider->object().Name(), "beyond") << "a masked layer is not hit";
    // The top of "beyond" is at y = -19.5, so its distance is 29.5: inside the 100 of the cast
    // before, outside 25 here.
    EXPECT_FALSE(Physics::Raycast(down, hit, 25, ~(1u << 5))) << "the other one lies past the distance";
    // The record still held "beyond" from the last cast, so a miss has to clear it, not leave it
    // untouched.
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.point, Vector3(0));
    EXPECT_EQ(hit.distance, 0);

    a.GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_EQ(hit.collider->object().Name(), "beyond") << "a disabled collider is not hit";
    a.GetComponent<Collider>()->SetEnabled(true);
    b.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_EQ(hit.collider->object().Name(), "masked");
    // "beyond" is still inactive from above, so this leaves nothing on the ray.
    a.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, hit, 100)) << "inactive objects are not hit";
}

TEST_F(RaycastTest, TriggersAreHit) {
    MakeSphere(world, "trigger", {0, 0, 0}, 1.0f, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

// A collider on a layer that meets none (a weapon in hand) is found where it is now, though
// the steps no longer bring its broadphase box along.
TEST_F(RaycastTest, AColliderOnALayerThatMeetsNoneIsHitWhereItMovedTo) {
    // Layer 3 is switched off against itself too. The pair table governs contacts between
    // colliders; the casts below must still hit.
    for (int layer = 0; layer < 32; ++layer) world.physics().SetLayerCollision(3, layer, false);
    SceneObject& o = MakeBox(world, "in hand", {0, 0, 0}, {1, 1, 1}, true, 3);
    Rigidbody& k = MakeKinematic(o);
    Steps(world, 2);
    for (float x : {4.0f, 9.0f}) {
        k.MovePosition({x, 0, 0});
        Steps(world, 3);
        RaycastHit hit;
        // The second pass moves the box from x = 4 to 9, so a box left at 4, spanning 3.5 to 4.5,
        // would fail the cast at 9.
        EXPECT_FALSE(Physics::Raycast(down, hit, 100)) << "not where it was";
        ASSERT_TRUE(Physics::Raycast(Ray{{x, 10, 0}, {0, -1, 0}}, hit, 100));
        EXPECT_EQ(&hit.collider->object(), &o);
    }
}

TEST_F(RaycastTest, HandMovesScaleAndCentreApplyBeforeAnyStep) {
    SceneObject& o = MakeBox(world, "box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    o.transform().SetPosition({0, 2, 0});
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "a moved transform moves its collider";

    o.transform().SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    // The centre stays at y = 2 and the half height grows from 0.5 to 2, so the top is at 4.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f) << "world scale scales the shape";

    // Scale of a parent counts too, and the centre is in the object's own space.
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("child", &parent);
    child.transform().SetLocalPosition({5, 0, 0});  // world x = 10
    auto& s = child.AddComponent<SphereCollider>();
    s.radius = 0.5f;
    s.center = {0, 1, 0};  // world centre y = 2, world radius 1
    ASSERT_TRUE(Physics::Raycast(Ray{{10, 10, 0}, {0, -1, 0}}, hit, 100));
    EXPECT_EQ(hit.collider.get(), &s);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

TEST_F(RaycastTest, CapsuleAxisAndRotationShapeTheHit) {
    SceneObject& o = world.CreateObject("capsule");
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 4;
    c.direction = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // Written straight to the field after a cast has already used the upright shape; the next cast
    // must follow it. The top drops from half the height, 2, to the radius, 0.5.
    c.direction = 0;  // lying along x
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    o.transform().SetRotation(math::Euler(0, 0, 90));  // x axis turned to y
    ASSERT_TRUE(Physics::Raycast(down, hit, 100));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(RaycastTest, DestroyedCollidersLeaveNoTrace) {
    SceneObject& o = MakeSphere(world, "gone", {0, 0, 0});
    world.Destroy(&o);
    RaycastHit hit;
    // No step has run since the destroy call, so the collider must drop out of queries at once,
    // and stay out after the frames below.
    EXPECT_FALSE(Physics::Raycast(down, hit, 100));
    testing_support::StepFrames(world, 2);
    EXPECT_FALSE(Physics::Raycast(down, hit, 100));
}

}  // namespace
