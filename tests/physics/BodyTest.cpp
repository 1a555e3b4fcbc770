#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace phys_test;

namespace {

SceneObject& Ground(World& w, bool trigger = false, int layer = 0) {
    return MakeBox(w, "ground", {0, -0.5f, 0}, {40, 1, 40}, trigger, layer);  // top at y = 0
}

Rigidbody& Dynamic(SceneObject& o, float mass = 1) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
}

TEST(BodyTest, KinematicMoveLandsOnTheAskedPoseAtTheNextStep) {
    World world;
    SceneObject& o = MakeSphere(world, "k", {0, 0, 0});
    Rigidbody& rb = MakeKinematic(o);
    const Quaternion turn = math::Euler(0, 90, 0);
    rb.MovePosition({1, 2, 3});
    rb.MoveRotation(turn);
    EXPECT_EQ(o.transform().Position(), Vector3(0)) << "not before the step";
    world.Step(0.02f);
    EXPECT_EQ(o.transform().Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(glm::dot(o.transform().Rotation(), turn), 1.0f, 1e-6f);
    ExpectNear(rb.Velocity(), Vector3(50, 100, 150), 1e-2f);
    ExpectNear(rb.AngularVelocity(), Vector3(0, glm::radians(90.0f) / 0.02f, 0), 1e-2f);
    // Gravity does not pull a kinematic body, and a step without a move leaves it at rest.
    world.Step(0.02f);
    EXPECT_EQ(o.transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(rb.Velocity(), Vector3(0));
    // Its collider went with it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{1, 10, 3}, {0, -1, 0}}, hit, 20));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    // Let go, it keeps the motion it was last moved with.
    rb.MovePosition({2, 2, 3});
    world.Step(0.02f);
    rb.SetUseGravity(false);
    rb.SetKinematic(false);
    ExpectNear(rb.Velocity(), Vector3(50, 0, 0), 1e-2f);
    world.Step(0.02f);
    ExpectNear(o.transform().Position(), Vector3(3, 2, 3), 1e-3f);
}

TEST(BodyTest, DynamicBodiesFallOntoTheGroundAndRest) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        float restY;
    };
    const std::vector<Case> cases = {
        {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>().size = {1, 0.4f, 1}; }, 0.2f},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = 0.3f; }, 0.3f},
        {"scaled box", [](SceneObject& o) { o.transform().SetLocalScale({2, 2, 2}); o.AddComponent<BoxCollider>(); }, 1.0f},
        {"box on a child", [](SceneObject& o) {
             SceneObject& c = o.world().CreateObject("piece", &o);
             c.AddComponent<BoxCollider>().size = {1, 0.5f, 1};
         }, 0.25f},
        // A capsule on a static box meets it by its end spheres: upright on one, lying on both.
        {"capsule upright", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().height = 1.2f; }, 0.6f},
        {"capsule lying", [](SceneObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 0.2f;
             c.direction = 0;
         }, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Ground(world);
        SceneObject& o = world.CreateObject(c.name);
        o.transform().SetPosition({0, 3, 0});
        c.add(o);
        Rigidbody& rb = Dynamic(o);
        Steps(world, 5);
        EXPECT_LT(o.transform().Position().y, 3.0f) << "the transform follows the body";
        EXPECT_LT(rb.Velocity().y, -0.5f);
        EXPECT_FALSE(rb.IsTouching());
        Steps(world, 200);
        EXPECT_NEAR(o.transform().Position().y, c.restY, 0.02f);
        EXPECT_LT(glm::length(rb.Velocity()), 0.05f);
        EXPECT_TRUE(rb.IsTouching());
        // The collider's own object followed: a ray finds the resting top.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit, 20));
        EXPECT_NEAR(hit.point.y, 2 * c.restY, 0.03f);
    }
}

// A body touches what holds it up, never a trigger it falls through on the way.
TEST(BodyTest, ABodyTouchesWhatItLandsOnButNotATriggerItPassesThrough) {
    World world;
    Ground(world);
    MakeBox(world, "zone", {0, 2, 0}, {4, 2, 4}, true);  // from y = 1 to 3
    SceneObject& o = MakeSphere(world, "ball", {0, 4, 0}, 0.3f);
    Rigidbody& rb = Dynamic(o);
    bool touchedInZone = false, wasInZone = false;
    for (int i = 0; i < 100; ++i) {
        Steps(world, 1);
        const float y = o.transform().Position().y;
        if (y < 2.5f && y > 1.5f) {
            wasInZone = true;
            touchedInZone = touchedInZone || rb.IsTouching();
        }
    }
    EXPECT_TRUE(wasInZone);
    EXPECT_FALSE(touchedInZone);
    EXPECT_NEAR(o.transform().Position().y, 0.3f, 0.02f);
    EXPECT_TRUE(rb.IsTouching());
}

// A capsule lying over a box's face rests on both its ends: level, still and where it was set
// down, whichever of the two the physics met first and whichever face of the box is up (a
// slab turned on its side, so the face up is the one on the box's own -x).
TEST(BodyTest, ACapsuleLyingOnABoxRestsLevelOnBothEnds) {
    for (bool capsuleFirst : {true, false})
        for (bool turned : {false, true}) {
            SCOPED_TRACE(std::string(capsuleFirst ? "capsule in the world first" : "box in the world first") +
                         (turned ? ", slab on its side" : ""));
            World world;
            SceneObject& slab = MakeBox(world, "slab", {0, -0.5f, 0}, turned ? Vector3(1, 4, 4) : Vector3(4, 1, 4));
            if (turned) slab.transform().SetRotation(math::Euler(0, 0, -90));
            SceneObject& o = world.CreateObject("limb");
            o.transform().SetPosition({0.3f, 0.5f, -0.2f});
            o.transform().SetRotation(math::Euler(0, 30, 0));
            auto& c = o.AddComponent<CapsuleCollider>();
            c.radius = 0.1f;
            c.height = 0.8f;
            c.direction = 2;
            Rigidbody& rb = Dynamic(o);
            if (capsuleFirst) {
                slab.SetActive(false);
                Steps(world, 1);
                slab.SetActive(true);
            }
            Steps(world, 150);
            const Transform& t = o.transform();
            EXPECT_NEAR(t.Position().y, 0.1f, 0.01f);
            const Vector3 ends[] = {t.TransformPoint({0, 0, 0.3f}), t.TransformPoint({0, 0, -0.3f})};
            EXPECT_NEAR(ends[0].y, ends[1].y, 0.002f) << "level";
            EXPECT_NEAR(t.Position().x, 0.3f, 0.01f);
            EXPECT_NEAR(t.Position().z, -0.2f, 0.01f);
            EXPECT_LT(glm::length(rb.Velocity()), 0.01f);
            EXPECT_LT(glm::length(rb.AngularVelocity()), 0.01f);
        }
}

// A body group's posed colliders (a living ragdoll's limbs) wait while nothing they could
// meet is there, but a ray finds them where they are, and a body that comes later lands on them.
TEST(BodyTest, APosedGroupMovedWhileNothingCouldMeetItIsMetWhereItIs) {
    World world;
    SceneObject& platform = MakeBox(world, "platform", {0, 0, 0}, {2, 0.5f, 2});
    Rigidbody& k = MakeKinematic(platform);
    k.collisionGroup = 7;
    Steps(world, 2);
    for (int i = 1; i <= 10; ++i) {
        k.MovePosition({0.5f * float(i), 0, 0});
        Steps(world, 1);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{5, 10, 0}, {0, -1, 0}}, hit, 20));
    EXPECT_EQ(&hit.collider->object(), &platform);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit, 20)) << "not where it was";
    k.MovePosition({12, 0, 0});  // moved far again after the ray, while still alone
    Steps(world, 1);
    SceneObject& box = MakeBox(world, "box", {12, 1, 0}, {0.5f, 0.5f, 0.5f});
    Dynamic(box);
    Steps(world, 100);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.02f) << "it rests on the platform";
}

// Waiting, the group's colliders are not looked at one by one; a change of layer is still
// taken at the next step.
TEST(BodyTest, APosedGroupWaitingAloneTakesALayerChangeAtTheNextStep) {
    World world;
    SceneObject& platform = MakeBox(world, "platform", {0, 0, 0}, {2, 0.5f, 2}, false, 3);
    Rigidbody& k = MakeKinematic(platform);
    k.collisionGroup = 7;
    SceneObject& box = MakeBox(world, "box", {0, 6, 0}, {0.5f, 0.5f, 0.5f}, false, 4);
    Dynamic(box);
    Physics::SetLayerCollision(3, 4, false);
    Steps(world, 5);  // the platform's group has nothing to meet: it waits
    platform.SetLayer(5);
    Steps(world, 150);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.02f) << "on layer 5 it holds the box up";
}

TEST(BodyTest, BodiesStackAndObeyTheLayerMatrix) {
    World world;
    Ground(world, false, 6);
    SceneObject& low = MakeBox(world, "low", {0, 0.5f, 0}, {1, 1, 1});
    Dynamic(low);
    SceneObject& high = MakeBox(world, "high", {0, 2.5f, 0}, {1, 1, 1});
    Dynamic(high);
    SceneObject& ghost = MakeBox(world, "ghost", {3, 1, 0}, {1, 1, 1}, false, 7);
    Dynamic(ghost);
    Physics::SetLayerCollision(6, 7, false);
    Steps(world, 150);
    EXPECT_NEAR(low.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(high.transform().Position().y, 1.5f, 0.05f);
    EXPECT_LT(ghost.transform().Position().y, -5.0f) << "layer 7 falls through layer 6";
}

TEST(BodyTest, GravityCanBeTurnedOffPerBodyAndChangedForTheWorld) {
    World world;
    SceneObject& floating = MakeSphere(world, "floating", {0, 5, 0});
    Dynamic(floating).SetUseGravity(false);
    SceneObject& sideways = MakeSphere(world, "sideways", {10, 5, 0});
    Dynamic(sideways);
    Physics::SetGravity({2, 0, 0});
    Steps(world, 50);  // one second
    EXPECT_EQ(floating.transform().Position(), Vector3(0, 5, 0));
    EXPECT_NEAR(sideways.transform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(sideways.transform().Position().x, 11.0f, 0.05f);
}

TEST(BodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        bool needsStep;
        Vector3 want;  // for a push of (4, 0, 0) on mass 2, one step of 0.02 s
    };
    const std::vector<Case> cases = {
        {ForceMode::Impulse, false, {2, 0, 0}},
        {ForceMode::VelocityChange, false, {4, 0, 0}},
        {ForceMode::Force, true, {0.04f, 0, 0}},
        {ForceMode::Acceleration, true, {0.08f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World world;
        SceneObject& o = MakeSphere(world, "b", {0, 0, 0});
        Rigidbody& rb = Dynamic(o, 2);
        rb.SetUseGravity(false);
        rb.AddForce({4, 0, 0}, c.mode);
        if (!c.needsStep) ExpectNear(rb.Velocity(), c.want, 1e-5f);
        world.Step(0.02f);
        ExpectNear(rb.Velocity(), c.want, 1e-4f);
        world.Step(0.02f);
        ExpectNear(rb.Velocity(), c.want, 1e-4f);  // a force lasts one step
    }
    // Mass changed after the body was made is what the impulse divides by.
    World world;
    SceneObject& o = MakeSphere(world, "b", {0, 0, 0});
    Rigidbody& rb = Dynamic(o, 1);
    world.Step(0.02f);
    rb.SetUseGravity(false);
    rb.mass = 4;
    rb.SetVelocity({0, 0, 0});
    rb.AddForce({0, 0, 8}, ForceMode::Impulse);
    ExpectNear(rb.Velocity(), {0, 0, 2}, 1e-5f);
}

TEST(BodyTest, ExplosionPushesAwayLessWithDistanceAndNotBeyondItsRadius) {
    World world;
    std::vector<Rigidbody*> bodies;
    const std::vector<Vector3> at = {{1, 0, 0}, {0, 0, -3}, {0, 6, 0}};
    for (size_t i = 0; i < at.size(); ++i) {
        SceneObject& o = MakeSphere(world, "b" + std::to_string(i), at[i], 0.2f);
        Rigidbody& rb = Dynamic(o);
        rb.SetUseGravity(false);
        rb.AddExplosionForce(10, Vector3(0), 5, ForceMode::Impulse);
        bodies.push_back(&rb);
    }
    ExpectNear(bodies[0]->Velocity(), {8, 0, 0}, 1e-4f);   // 10 * (1 - 1/5)
    ExpectNear(bodies[1]->Velocity(), {0, 0, -4}, 1e-4f);  // 10 * (1 - 3/5)
    EXPECT_EQ(bodies[2]->Velocity(), Vector3(0));
    // With the default force mode it acts over the step.
    bodies[2]->AddExplosionForce(100, {0, 5, 0}, 2);
    world.Step(0.02f);
    ExpectNear(bodies[2]->Velocity(), {0, 50 * 0.02f, 0}, 1e-4f);
}

TEST(BodyTest, TriggerMadeSolidStartsColliding) {
    World world;
    SceneObject& ground = Ground(world, true);
    SceneObject& o = MakeBox(world, "weapon", {0, 2, 0}, {1, 1, 1});
    Rigidbody& rb = Dynamic(o);
    auto& groundLog = ground.AddComponent<ContactLog>();
    Steps(world, 60);
    EXPECT_LT(o.transform().Position().y, -1.0f) << "a trigger holds nothing up";
    EXPECT_EQ(groundLog.begins, 1) << "but the falling body touched it";
    EXPECT_EQ(groundLog.ends, 1);

    ground.GetComponent<Collider>()->SetTrigger(false);
    o.transform().SetPosition({0, 2, 0});  // a hand move teleports the body
    rb.SetVelocity({0, 0, 0});
    Steps(world, 100);
    EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog.begins, 1) << "solid against solid is no trigger contact";
}

TEST(BodyTest, BodiesComeAndGoWithTheirComponents) {
    World world;
    Ground(world);
    SceneObject& o = MakeBox(world, "piece", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = Dynamic(o);
    rb.SetEnabled(false);
    Steps(world, 20);
    EXPECT_EQ(o.transform().Position().y, 3.0f) << "without a live body the collider is static";
    rb.SetEnabled(true);
    Steps(world, 20);
    EXPECT_LT(o.transform().Position().y, 3.0f);
    rb.SetKinematic(true);
    float y = o.transform().Position().y;
    Steps(world, 10);
    EXPECT_EQ(o.transform().Position().y, y);
    rb.SetKinematic(false);
    Steps(world, 150);
    EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.02f);
    world.Destroy(&o);
    Steps(world, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit, 20));
    EXPECT_EQ(hit.collider->object().Name(), "ground");
}

}  // namespace
