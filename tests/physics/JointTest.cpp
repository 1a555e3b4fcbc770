#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/physics/ConfigurableJoint.h"

using namespace engine;
using namespace phys_test;

namespace {

float AngleDeg(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

// A limb's object: a capsule 0.6 long under `parent`, overlapping its neighbours at the joints.
SceneObject& LimbObject(World& w, const std::string& name, SceneObject& parent, Vector3 local) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    auto& cap = o.AddComponent<CapsuleCollider>();
    cap.radius = 0.1f;
    cap.height = 0.6f;
    return o;
}

// Jointed at the limb's top, 0.25 above its centre.
ConfigurableJoint& Join(SceneObject& limb, Rigidbody* connected) {
    auto& j = limb.AddComponent<ConfigurableJoint>();
    j.connectedBody = connected;
    j.anchor = {0, 0.25f, 0};
    return j;
}

// A kinematic root whose box overlaps the upper limb, and two limbs hanging below it.
struct Chain {
    World world;
    SceneObject& root = MakeBox(world, "root", {0, 2, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody& rootBody = MakeKinematic(root);
    SceneObject& upper = LimbObject(world, "upper", root, {0, -0.45f, 0});
    SceneObject& lower = LimbObject(world, "lower", upper, {0, -0.5f, 0});
    // The deeper body first, so only a parents-first write-back keeps it in place.
    Rigidbody& lowerBody = lower.AddComponent<Rigidbody>();
    Rigidbody& upperBody = upper.AddComponent<Rigidbody>();
    ConfigurableJoint& upperJoint = Join(upper, &rootBody);
    ConfigurableJoint& lowerJoint = Join(lower, &upperBody);

    void ExpectRestOffsets(float tol) {
        ExpectNear(upper.transform().LocalPosition(), {0, -0.45f, 0}, tol);
        ExpectNear(lower.transform().LocalPosition(), {0, -0.5f, 0}, tol);
        EXPECT_LT(AngleDeg(upper.transform().LocalRotation(), math::Identity()), 0.5f);
        EXPECT_LT(AngleDeg(lower.transform().LocalRotation(), math::Identity()), 0.5f);
    }
};

TEST(JointTest, ChainUnderAMovingKinematicRootKeepsItsOffsets) {
    Chain c;  // every axis locked, gravity on: the chain hangs stiff
    c.world.Step(0.02f);
    EXPECT_TRUE(c.upperJoint.IsConnected());
    EXPECT_TRUE(c.lowerJoint.IsConnected());
    c.ExpectRestOffsets(1e-3f);
    // Walk and turn the root; after every step the limbs sit where their joints hold them.
    for (int i = 1; i <= 50; ++i) {
        c.rootBody.MovePosition({0.03f * i, 2, 0.01f * i});
        c.rootBody.MoveRotation(math::Euler(0, 2.0f * i, 0));
        c.world.Step(0.02f);
        SCOPED_TRACE(i);
        c.ExpectRestOffsets(2e-3f);
        if (HasFailure()) break;
    }
    ExpectNear(c.lower.transform().Position(),
               c.root.transform().TransformPoint({0, -0.95f, 0}), 3e-3f);
}

TEST(JointTest, FreelySwingingChainStaysJoined) {
    Chain c;
    c.root.transform().SetRotation(math::Euler(0, 0, 90));  // the chain sticks out sideways
    for (ConfigurableJoint* j : {&c.upperJoint, &c.lowerJoint})
        j->limits.angularMotion = {JointMotion::Locked, JointMotion::Locked, JointMotion::Free};  // swings down
    float swing = 0, worst = 0;
    for (int i = 0; i < 40; ++i) {
        c.world.Step(0.02f);
        // Each limb's top stays on the point it hangs from.
        worst = std::max({worst,
                          glm::distance(c.upper.transform().TransformPoint({0, 0.25f, 0}),
                                        c.root.transform().TransformPoint({0, -0.2f, 0})),
                          glm::distance(c.lower.transform().TransformPoint({0, 0.25f, 0}),
                                        c.upper.transform().TransformPoint({0, -0.25f, 0}))});
        swing = std::max(swing, AngleDeg(c.upper.transform().LocalRotation(), math::Identity()));
    }
    EXPECT_LT(worst, 0.05f) << "the solver drifts a little on so fast a swing";
    EXPECT_GT(swing, 60.0f) << "it did swing";
}

TEST(JointTest, DriveTurnsTheLimbToItsTargetWithinItsLimits) {
    struct Case {
        float targetX, lowX, highX, wantX;
    };
    for (const Case& k : std::vector<Case>{{30, -45, 45, 30}, {-20, -45, 45, -20}, {80, -45, 45, 45}, {-60, -10, 45, -10}}) {
        SCOPED_TRACE(k.targetX);
        World world;
        Physics::SetGravity({0, 0, 0});
        SceneObject& root = world.CreateObject("root");
        Rigidbody& rootBody = MakeKinematic(root);
        SceneObject& limb = LimbObject(world, "limb", root, {0, -0.25f, 0});
        limb.AddComponent<Rigidbody>();
        ConfigurableJoint& j = Join(limb, &rootBody);
        j.limits.angularMotion = {JointMotion::Limited, JointMotion::Locked, JointMotion::Locked};
        j.limits.angularLow = {k.lowX, 0, 0};
        j.limits.angularHigh = {k.highX, 0, 0};
        j.angularDrive = {2.0f, 0.2f};
        j.targetRotation = glm::angleAxis(glm::radians(k.targetX), Vector3(1, 0, 0));
        Steps(world, 150);
        const Quaternion want = glm::angleAxis(glm::radians(k.wantX), Vector3(1, 0, 0));
        EXPECT_LT(AngleDeg(limb.transform().LocalRotation(), want), 2.0f);
        // Turning about the anchor, which stays on the root's origin.
        ExpectNear(limb.transform().TransformPoint({0, 0.25f, 0}), {0, 0, 0}, 2e-3f);
    }
}

TEST(JointTest, DriveHoldsTheLimbUpAndLetsItGoLimpAtStrengthZero) {
    World world;
    SceneObject& root = world.CreateObject("root");
    Rigidbody& rootBody = MakeKinematic(root);
    // As a rig builds limbs: the object at the joint, the shape hanging off it; turned to
    // stick out sideways, free to swing about z.
    SceneObject& limb = LimbObject(world, "limb", root, {0, 0, 0});
    limb.GetComponent<CapsuleCollider>()->center = {0, -0.25f, 0};
    limb.transform().SetLocalRotation(math::Euler(0, 0, 90));
    limb.AddComponent<Rigidbody>();
    ConfigurableJoint& j = Join(limb, &rootBody);
    j.anchor = {0, 0, 0};
    j.limits.angularMotion = {JointMotion::Locked, JointMotion::Locked, JointMotion::Free};
    j.angularDrive = {500, 20};
    auto centreY = [&] { return limb.transform().TransformPoint({0, -0.25f, 0}).y; };
    Steps(world, 50);
    EXPECT_GT(centreY(), -0.05f) << "held near its rest pose";

    // Limp, its weight swings it down about the joint.
    j.angularDrive.strength = 0;
    float lowest = 0;
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
        lowest = std::min(lowest, centreY());
    }
    EXPECT_NEAR(lowest, -0.25f, 0.01f) << "swings down through hanging";
    j.angularDrive = {500, 20};
    Steps(world, 100);
    EXPECT_GT(centreY(), -0.05f) << "raised again";
    ExpectNear(limb.transform().Position(), {0, 0, 0}, 2e-3f);
}

TEST(JointTest, RemovingAJointOrABodyMidSimulationIsClean) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> remove;
        bool lowerFalls;
    };
    const std::vector<Case> cases = {
        {"disable the joint", [](Chain& c) { c.lowerJoint.SetEnabled(false); }, true},
        {"disable the connected body", [](Chain& c) { c.upperBody.SetEnabled(false); }, true},
        {"deactivate the limb", [](Chain& c) { c.lower.SetActive(false); }, false},
        {"destroy the limb", [](Chain& c) { c.world.Destroy(&c.lower); }, false},
        {"destroy the connected limb", [](Chain& c) { c.world.Destroy(&c.upper); }, false},
        {"destroy the root", [](Chain& c) { c.world.Destroy(&c.root); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chain c;
        Steps(c.world, 5);
        const float y = c.lower.transform().Position().y;
        const Ref<SceneObject> upper = &c.upper;
        k.remove(c);
        Steps(c.world, 20);
        if (k.lowerFalls) {
            EXPECT_FALSE(c.lowerJoint.IsConnected());
            EXPECT_LT(c.lower.transform().Position().y, y - 0.2f);
        }
        if (upper && c.upperBody.Enabled()) {
            // What is left still hangs where it did.
            ExpectNear(upper->transform().LocalPosition(), {0, -0.45f, 0}, 2e-3f);
        }
    }
}

TEST(JointTest, WaitsWhileBothBodiesAreKinematicAndComesBackWhole) {
    Chain c;
    Steps(c.world, 5);
    c.upperBody.SetKinematic(true);
    c.lowerBody.SetKinematic(true);
    c.lowerJoint.SetEnabled(false);
    c.lowerJoint.SetEnabled(true);
    for (int i = 1; i <= 10; ++i) {
        c.rootBody.MovePosition({0.05f * i, 2, 0});
        c.world.Step(0.02f);
    }
    EXPECT_FALSE(c.upperJoint.IsConnected());
    EXPECT_FALSE(c.lowerJoint.IsConnected());
    c.ExpectRestOffsets(1e-4f);  // carried by the root

    c.upperBody.SetKinematic(false);
    c.lowerBody.SetKinematic(false);
    Steps(c.world, 20);
    EXPECT_TRUE(c.upperJoint.IsConnected());
    EXPECT_TRUE(c.lowerJoint.IsConnected());
    c.ExpectRestOffsets(2e-3f);

    // Only the lower one dynamic: its joint acts against the kinematic upper limb.
    c.upperBody.SetKinematic(true);
    c.world.Step(0.02f);
    EXPECT_FALSE(c.upperJoint.IsConnected());
    EXPECT_TRUE(c.lowerJoint.IsConnected());
    Steps(c.world, 20);
    c.ExpectRestOffsets(2e-3f);
}

// A joint left waiting is not looked at step by step, yet it takes a new connected body, and a
// connected body switched on elsewhere, at the next step.
TEST(JointTest, AWaitingJointTakesANewConnectedBodyOrOneSwitchedOn) {
    Chain c;
    c.upperBody.SetKinematic(true);
    c.lowerBody.SetKinematic(true);
    Steps(c.world, 5);
    ASSERT_FALSE(c.lowerJoint.IsConnected());
    SceneObject& loose = MakeBox(c.world, "loose", {0, 0.75f, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody& looseBody = loose.AddComponent<Rigidbody>();
    looseBody.SetUseGravity(false);
    Steps(c.world, 5);
    EXPECT_FALSE(c.lowerJoint.IsConnected()) << "still between two kinematic limbs";

    c.lowerJoint.connectedBody = &looseBody;
    c.world.Step(0.02f);
    EXPECT_TRUE(c.lowerJoint.IsConnected()) << "a dynamic end now";

    looseBody.SetEnabled(false);
    c.world.Step(0.02f);
    EXPECT_FALSE(c.lowerJoint.IsConnected());
    Steps(c.world, 5);
    looseBody.SetEnabled(true);
    c.world.Step(0.02f);
    EXPECT_TRUE(c.lowerJoint.IsConnected()) << "its connected body back on";
}

}  // namespace
