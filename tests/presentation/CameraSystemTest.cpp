// The virtual camera system on its own: blend curves, the brain's choice and blends, group
// framing and impulse shakes.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "support/TestSupport.h"

namespace presentation_test {
namespace {

using engine::BlendStyle;
using engine::CameraBlend;
using engine::Vector3;

TEST(CameraBlendTest, EveryStyleRunsFromZeroToOneWithItsShape) {
    struct Case {
        BlendStyle style;
        // Worked at t = 0.25: EaseInOut matches 3t^2 - 2t^3 = 0.1875 - 0.03125, EaseIn matches
        // 2t^2 - t^3 = 0.125 - 0.015625, HardIn is t^3, and HardOut is 1 - 0.75^3.
        float atQuarter;  // expected weight at t = 0.25
    } cases[] = {
        {BlendStyle::EaseInOut, 0.15625f}, {BlendStyle::EaseIn, 0.109375f}, {BlendStyle::EaseOut, 0.296875f},
        {BlendStyle::HardIn, 0.015625f},   {BlendStyle::HardOut, 0.578125f}, {BlendStyle::Linear, 0.25f},
        {BlendStyle::Custom, 0.25f},  // no curve given: linear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        CameraBlend b{c.style, 1, {}};
        EXPECT_FLOAT_EQ(b.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(b.Evaluate(1), 1);
        EXPECT_NEAR(b.Evaluate(0.25f), c.atQuarter, 1e-6f);
        // The weight may rest but not fall. Starting from 0 and ending at 1, this also rules out a
        // dip below 0 or an overshoot past 1 at the sampled points.
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            const float v = b.Evaluate(i / 20.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    // Either condition is enough for a cut: the Cut style even with a length of 2, or a length of
    // 0 even with the Linear style.
    EXPECT_TRUE((CameraBlend{BlendStyle::Cut, 2, {}}).IsCut());
    EXPECT_TRUE((CameraBlend{BlendStyle::Linear, 0, {}}).IsCut());
}

// Holds a main camera whose brain blends linearly over 1 s. With frames of 0.25 s, each frame
// moves a blend on by a quarter.
class BrainTest : public ::testing::Test {
public:
    engine::World world;
    engine::CameraBrain* brain = nullptr;

    BrainTest() {
        engine::SceneObject& main = world.CreateObject("Main Camera");
        main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
        brain->defaultBlend = {BlendStyle::Linear, 1.0f, {}};
    }
    // The scene object in the world holds the camera, so the returned reference is good while that
    // object lives. Cameras share priority 10 unless a test says otherwise.
    engine::VirtualCamera& Cam(Vector3 pos, int priority = 10, float fov = 60) {
        engine::SceneObject& o = world.CreateObject("Cam");
        o.transform().SetPosition(pos);
        auto& c = o.AddComponent<engine::VirtualCamera>();
        c.priority = priority;
        c.fieldOfView = fov;
        return c;
    }
    // Reads the main camera, so it gives the pose after blending and shakes, not that of a virtual
    // camera.
    Vector3 Shown() const { return world.MainCamera()->transform().Position(); }
    void Step(int n = 1) { testing_support::StepFrames(world, n, 0.25f); }
};

TEST_F(BrainTest, CutsToTheFirstCameraThenBlendsWithTheBlendWrittenAtTheSwitch) {
    engine::VirtualCamera& a = Cam({0, 0, 0}, 10, 40);
    Step();
    EXPECT_EQ(Shown(), Vector3(0, 0, 0)) << "nothing to blend from: a cut";
    EXPECT_FALSE(brain->IsBlending());

    // Both cameras have priority 10, so the old one is disabled to leave the new one as the sole
    // choice.
    a.SetEnabled(false);
    engine::VirtualCamera& b = Cam({8, 0, 0}, 10, 80);
    Step();  // the switch frame shows the start of the blend
    EXPECT_EQ(brain->LiveCamera(), &b);
    brain->defaultBlend = {BlendStyle::Cut, 0, {}};  // a later write leaves the running blend alone
    // Two frames are 0.5 s of the 1 s blend: x is halfway from 0 to 8, and the field of view
    // halfway from 40 to 80.
    Step(2);
    EXPECT_NEAR(Shown().x, 4, 1e-4f);
    EXPECT_NEAR(world.MainCamera()->fieldOfView, 60, 1e-3f);
    world.time().timeScale = 0;
    Step(5);
    EXPECT_NEAR(Shown().x, 4, 1e-4f) << "time scale 0 holds the blend";
    world.time().timeScale = 1;
    Step(2);
    EXPECT_NEAR(Shown().x, 8, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());

    Cam({0, 9, 0}, 20);  // higher priority wins at once, with the cut now written
    Step();
    EXPECT_EQ(Shown(), Vector3(0, 9, 0));
}

// The first two members lie sqrt(36 + 4) from their centre (0, 0, 12), and the radius of 0.5 comes
// on top in the extent. Had the third counted equally, the centre's z would be 18.
TEST_F(BrainTest, FramingAGroupKeepsEveryWeightedMemberInViewAndDropsFadedOnes) {
    engine::SceneObject& g = world.CreateObject("Group");
    auto& group = g.AddComponent<engine::TargetGroup>();
    const Vector3 spots[] = {{-6, 0, 10}, {6, 0, 14}, {0, 0, 30}};
    for (const Vector3& p : spots) {
        engine::SceneObject& o = world.CreateObject("Member");
        o.transform().SetPosition(p);
        group.AddMember(o.transform(), 1, 0.5f);
    }
    group.members[2].weight = 0;  // a faded member counts for nothing
    EXPECT_TRUE(engine::math::ApproxEqual(group.Center(), Vector3(0, 0, 12)));
    EXPECT_NEAR(group.Extent(), std::sqrt(40.0f) + 0.5f, 1e-4f);
    // Worked for x: (-6 * 1 + 6 * 0.5) / 1.5 = -2.
    group.members[1].weight = 0.5f;
    EXPECT_NEAR(group.Center().x, -2, 1e-4f) << "weighted centre";

    engine::VirtualCamera& c = Cam({0, 10, -5});
    c.transform().LookAt({0, 0, 12});
    c.body = engine::VirtualCamera::Body::FrameGroup;
    c.group = &group;
    c.minDistance = 1;
    c.maxDistance = 100;
    // Full weight is restored before the frame runs, which puts the centre back at (0, 0, 12),
    // where the camera was aimed.
    group.members[1].weight = 1;
    Step();
    engine::Camera* cam = world.MainCamera();
    // Within the view's width too, the narrower side of a portrait screen.
    ASSERT_LT(cam->Aspect(), 1);
    // The loop stops before the third spot, since a member of weight 0 has no claim to be in view.
    // The z check requires the point to lie in front of the camera.
    for (int i = 0; i < 2; ++i) {
        const Vector3 v = cam->WorldToViewportPoint(spots[i]);
        EXPECT_GT(v.x, 0);
        EXPECT_LT(v.x, 1);
        EXPECT_GT(v.y, 0);
        EXPECT_LT(v.y, 1);
        EXPECT_GT(v.z, 0);
    }

    // With the first member gone and the third at weight 0, the centre must fall exactly on the
    // second.
    world.Destroy(&group.members[0].target->object());
    Step();
    EXPECT_TRUE(engine::math::ApproxEqual(group.Center(), spots[1])) << "a destroyed member is skipped";
}

// The camera rests at (0, 5, 0), so the shake is measured as the distance of the shown position
// from there.
TEST_F(BrainTest, AnImpulseShakesInProportionToItsForceAndDiesAway) {
    engine::VirtualCamera& c = Cam({0, 5, 0});
    (void)c;
    auto& source = world.CreateObject("Impulse").AddComponent<engine::ImpulseSource>();
    source.duration = 1.0f;
    Step();
    source.GenerateImpulse(1);
    testing_support::StepFrames(world, 3, 0.05f);
    const float weak = glm::length(Shown() - Vector3(0, 5, 0));
    EXPECT_GT(weak, 0);

    world.time().timeScale = 0;
    const Vector3 held = Shown();
    testing_support::StepFrames(world, 3, 0.05f);
    EXPECT_EQ(Shown(), held) << "a shake stands still with game time";
    world.time().timeScale = 1;

    // These 20 frames add 1.0 s to the 0.15 s already run, which is past the 1 s duration. The
    // position must then match the rest pose exactly, with no offset left behind.
    testing_support::StepFrames(world, 20, 0.05f);
    EXPECT_EQ(Shown(), Vector3(0, 5, 0));
    EXPECT_EQ(source.RunningImpulses(), 0);

    // The stronger impulse is measured after the same three frames as the weak one, so both are
    // compared at the same age. Three times the force has to give more than 1.5 times the offset,
    // which leaves room for a response that is not strictly linear.
    source.GenerateImpulse(3);
    testing_support::StepFrames(world, 3, 0.05f);
    EXPECT_GT(glm::length(Shown() - Vector3(0, 5, 0)), weak * 1.5f) << "a stronger hit shakes harder";
}

}  // namespace
}  // namespace presentation_test
