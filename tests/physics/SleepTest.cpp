#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/physics/ConfigurableJoint.h"

using namespace engine;
using namespace phys_test;

namespace {

// A box resting on the ground, allowed to sleep. Two seconds is plenty to settle and sleep.
struct Resting {
    World world;
    SceneObject& ground = MakeBox(world, "ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& box = MakeBox(world, "box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    SceneObject* other = nullptr;  // what a case brought in

    Resting() {
        body.sleepThreshold = 0.1f;
        Steps(world, 100);
    }
};

TEST(SleepTest, OnlyABodyWithAThresholdFallsAsleepAndItStaysPut) {
    Resting r;
    SceneObject& other = MakeBox(r.world, "no threshold", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& awake = other.AddComponent<Rigidbody>();
    Steps(r.world, 100);
    EXPECT_TRUE(r.body.IsSleeping());
    EXPECT_FALSE(awake.IsSleeping());
    const Vector3 at = r.box.transform().Position();
    Steps(r.world, 50);
    EXPECT_EQ(r.box.transform().Position(), at);
    EXPECT_NEAR(at.y, 0.25f, 0.02f);
}

// A body asleep on the ground still meets triggers: ones that appear on it, move onto it, or
// that it carries itself; it hears begin, a stay at every step while it sleeps again, and end.
TEST(SleepTest, SleepingNeverHidesATriggerContact) {
    struct Case {
        const char* name;
        // Makes the contact happen; returns the object whose log hears it.
        std::function<SceneObject&(Resting&)> touch;
        std::function<void(Resting&)> part;
    };
    const std::vector<Case> cases = {
        {"a trigger made on it",
         [](Resting& r) -> SceneObject& { return *(r.other = &MakeSphere(r.world, "zone", {0, 0.25f, 0}, 0.2f, true)); },
         [](Resting& r) { r.other->GetComponent<Collider>()->SetEnabled(false); }},
        {"a kinematic trigger moved onto it",
         [](Resting& r) -> SceneObject& {
             SceneObject& z = MakeSphere(r.world, "zone", {5, 0.25f, 0}, 0.2f, true);
             MakeKinematic(z).MovePosition({0, 0.25f, 0});
             r.other = &z;
             return z;
         },
         [](Resting& r) { r.other->GetComponent<Rigidbody>()->MovePosition({5, 0.25f, 0}); }},
        {"its own trigger reaching a box made beside it",
         [](Resting& r) -> SceneObject& {
             SceneObject& sensor = r.world.CreateObject("sensor", &r.box);
             sensor.transform().SetLocalPosition({0, 0.6f, 0});  // clear of the ground
             auto& s = sensor.AddComponent<SphereCollider>();
             s.radius = 0.5f;
             s.SetTrigger(true);
             Steps(r.world, 60);  // asleep again, with its trigger on
             EXPECT_TRUE(r.body.IsSleeping());
             r.other = &MakeBox(r.world, "post", {0.45f, 0.5f, 0}, {0.2f, 1, 0.2f});
             return sensor;
         },
         [](Resting& r) { r.other->transform().SetPosition({5, 0.5f, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resting r;
        ASSERT_TRUE(r.body.IsSleeping());
        ContactLog& log = c.touch(r).AddComponent<ContactLog>();
        Steps(r.world, 2);
        EXPECT_EQ(log.begins, 1);
        Steps(r.world, 60);
        EXPECT_TRUE(r.body.IsSleeping()) << "the contact woke it, and it went back to sleep";
        EXPECT_EQ(log.stays, 61);
        c.part(r);
        Steps(r.world, 2);
        EXPECT_EQ(log.ends, 1);
        EXPECT_EQ(log.stays, 61);
    }
}

// A sleeping body holds what is set down on it, still asleep; a body that strikes it wakes it.
TEST(SleepTest, ASleepingBodyHoldsWhatRestsOnItAndWakesWhenStruck) {
    for (float drop : {0.0f, 0.3f}) {
        SCOPED_TRACE(drop ? "dropped" : "set down");
        Resting r;
        ASSERT_TRUE(r.body.IsSleeping());
        SceneObject& top = MakeBox(r.world, "top", {0.1f, 0.65f + drop, 0}, {0.3f, 0.3f, 0.3f});
        Rigidbody& topBody = top.AddComponent<Rigidbody>();
        topBody.sleepThreshold = 0.1f;
        bool woke = false;
        for (int i = 0; i < 100; ++i) {
            Steps(r.world, 1);
            woke = woke || !r.body.IsSleeping();
        }
        EXPECT_EQ(woke, drop > 0);
        EXPECT_NEAR(top.transform().Position().y, 0.65f, 0.01f) << "it lies on the box, not in it";
        EXPECT_NEAR(r.box.transform().Position().y, 0.25f, 0.01f);
        EXPECT_TRUE(topBody.IsSleeping());
        EXPECT_TRUE(r.body.IsSleeping());
    }
}

// A collider that moves to another layer wakes only what may have rested on it: the sleepers
// on the layers its old one met and its new one does not (a dying ragdoll's limb among the
// fallen, who never met it). Here a posed platform (a kinematic body of a body group) moves
// from layer 0 to 3, which passes through layer 1; a box on layer 2, which the platform never
// met, sleeps against its side.
TEST(SleepTest, AColliderChangingLayerWakesOnlyTheSleepersItNoLongerHolds) {
    for (int to : {3, 4}) {
        SCOPED_TRACE("to layer " + std::to_string(to));
        World w;
        w.physics().SetLayerCollision(3, 1, false);
        for (int layer : {0, 3, 4}) w.physics().SetLayerCollision(layer, 2, false);
        MakeBox(w, "ground", {0, -0.5f, 0}, {20, 1, 20}).SetLayer(5);
        SceneObject& platform = MakeBox(w, "platform", {0, 0.25f, 0}, {1, 0.5f, 1});
        Rigidbody& k = MakeKinematic(platform);
        k.collisionGroup = 7;
        SceneObject& onTop = MakeBox(w, "on top", {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
        onTop.SetLayer(1);
        SceneObject& beside = MakeBox(w, "beside", {0.74f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        beside.SetLayer(2);
        Rigidbody* top = &onTop.AddComponent<Rigidbody>();
        Rigidbody* side = &beside.AddComponent<Rigidbody>();
        top->sleepThreshold = side->sleepThreshold = 0.1f;
        Steps(w, 100);
        ASSERT_TRUE(top->IsSleeping() && side->IsSleeping());
        platform.SetLayer(to);
        bool sideWoke = false;
        for (int i = 0; i < 30; ++i) {
            Steps(w, 1);
            sideWoke = sideWoke || !side->IsSleeping();
        }
        EXPECT_EQ(onTop.transform().Position().y < 0.5f, to == 3) << "it falls through only to layer 3";
        EXPECT_FALSE(sideWoke) << "never held by the platform, it sleeps on";
    }
}

// Whatever wakes a sleeping body, it then moves as an awake one would.
TEST(SleepTest, AWokenBodyMoves) {
    struct Case {
        const char* name;
        std::function<void(Resting&)> wake;
        std::function<bool(const Transform&)> moved;
    };
    auto rose = [](const Transform& t) { return t.Position().y > 0.5f; };
    auto fell = [](const Transform& t) { return t.Position().y < -1.0f; };
    auto pushedAlong = [](const Transform& t) { return t.Position().x > 0.3f; };
    const std::vector<Case> cases = {
        {"an impulse", [](Resting& r) { r.body.AddForce({0, 4, 0}, ForceMode::Impulse); }, rose},
        {"a velocity", [](Resting& r) { r.body.SetVelocity({0, 4, 0}); }, rose},
        {"its ground disabled", [](Resting& r) { r.ground.GetComponent<Collider>()->SetEnabled(false); }, fell},
        {"its ground destroyed", [](Resting& r) { r.world.Destroy(&r.ground); }, fell},
        {"a moved by hand", [](Resting& r) { r.box.transform().SetPosition({0, 2, 0}); },
         [](const Transform& t) { return t.Position().y < 1.5f; }},
        {"a kinematic box pushing it",
         [](Resting& r) {
             SceneObject& pusher = MakeBox(r.world, "pusher", {-0.6f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
             Rigidbody& k = MakeKinematic(pusher);
             r.world.AddTweenStep([&k, x = -0.6f](float) mutable { k.MovePosition({x += 0.02f, 0.25f, 0}); });
         },
         pushedAlong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resting r;
        ASSERT_TRUE(r.body.IsSleeping());
        c.wake(r);
        Steps(r.world, 25);
        EXPECT_TRUE(c.moved(r.box.transform())) << r.box.transform().Position().x << ", "
                                                 << r.box.transform().Position().y;
    }
}

TEST(SleepTest, AJointChangeWakesBothEnds) {
    // A limb hanging from a kinematic root by a driven joint, asleep; a new target turns it.
    World world;
    SceneObject& root = MakeBox(world, "root", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody& rootBody = MakeKinematic(root);
    SceneObject& limb = world.CreateObject("limb", &root);
    limb.transform().SetLocalPosition({0, -0.2f, 0});
    auto& cap = limb.AddComponent<CapsuleCollider>();
    cap.radius = 0.1f;
    cap.height = 0.6f;
    cap.center = {0, -0.3f, 0};
    Rigidbody& body = limb.AddComponent<Rigidbody>();
    body.sleepThreshold = 0.1f;
    body.angularDrag = 5;
    auto& joint = limb.AddComponent<ConfigurableJoint>();
    joint.connectedBody = &rootBody;
    joint.angularDrive = {50, 5};
    Steps(world, 100);
    ASSERT_TRUE(body.IsSleeping());
    joint.targetRotation = glm::angleAxis(glm::radians(60.0f), Vector3(0, 0, 1));
    Steps(world, 50);
    const Vector3 down = limb.transform().Rotation() * Vector3(0, -1, 0);
    EXPECT_GT(down.x, 0.5f) << "turned toward the new target";
}

}  // namespace
