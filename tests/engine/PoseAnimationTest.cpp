#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PoseClip.h"

using namespace engine;

namespace {

Quaternion AboutX(float deg) { return glm::angleAxis(glm::radians(deg), Vector3(1, 0, 0)); }

// Angle in degrees between two rotations (0 when they are the same turn).
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, d)));
}

class EventCounter : public Component {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

// An object with an arm: Root > Shoulder > Elbow, each bone at rest with no rotation.
struct Rig {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& shoulder = world.CreateObject("Shoulder", &root);
    SceneObject& elbow = world.CreateObject("Elbow", &shoulder);
    Animator& anim = root.AddComponent<Animator>();
    EventCounter& events = root.AddComponent<EventCounter>();
};

// Shoulder keys 0 -> 90 at 0.5 -> 30 at 1.0 (of a 1.0 s clip), elbow by path.
std::shared_ptr<PoseClip> Swing(bool loop) {
    auto c = std::make_shared<PoseClip>("swing", 1.0f, loop);
    c->AddKey("Shoulder", 0.5f, AboutX(90));
    c->AddKey("Shoulder", 0.0f, AboutX(0));  // keys may come in any order
    c->AddKey("Shoulder", 0.75f, AboutX(30));
    c->AddKey("Shoulder/Elbow", 0.0f, AboutX(-40));
    c->AddKey("NoSuchBone", 0.0f, AboutX(10));
    return c;
}

std::shared_ptr<PoseClip> Hold(const std::string& bone, float deg) {
    auto c = std::make_shared<PoseClip>("hold " + bone, 1.0f, true);
    c->AddKey(bone, 0.0f, AboutX(deg));
    return c;
}

}  // namespace

TEST(PoseClipTest, SamplesKeysSlerpsBetweenThemAndWrapsOrHolds) {
    auto loop = Swing(true);
    auto once = Swing(false);
    const BoneTrack& lt = loop->tracks[0];
    const BoneTrack& ot = once->tracks[0];
    const struct {
        float time;
        float loopDeg, onceDeg;
    } cases[] = {
        {0.0f, 0, 0},       {0.25f, 45, 45},   {0.5f, 90, 90},     {0.75f, 30, 30},
        {0.875f, 15, 30},   // loop: half way from the last key back to the first across the wrap
        {1.25f, 45, 30},    // loop: wrapped into the second cycle; once: holds the last key
        {-0.5f, 90, 0},     // before the start: wrapped / held at the first key
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleBetween(loop->Sample(lt, c.time), AboutX(c.loopDeg)), 0, 0.05f) << c.time;
        EXPECT_NEAR(AngleBetween(once->Sample(ot, c.time), AboutX(c.onceDeg)), 0, 0.05f) << c.time;
    }
    // Smooth ease: still on the keys at key times, slower than linear near a key.
    auto smooth = Swing(true);
    smooth->ease = PoseEase::Smooth;
    EXPECT_NEAR(AngleBetween(smooth->Sample(smooth->tracks[0], 0.5f), AboutX(90)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(smooth->Sample(smooth->tracks[0], 0.25f), AboutX(45)), 0, 0.05f);
    EXPECT_LT(AngleBetween(smooth->Sample(smooth->tracks[0], 0.05f), AboutX(0)), 9.0f);
}

TEST(PoseAnimationTest, BonesFoundByNameAndPathReachTheirKeysAtTheKeyTimes) {
    Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddState(AnimatorState::Posed("swing", Swing(true)));
    rig.anim.SetController(c);
    EXPECT_FLOAT_EQ(c->states[0].length, 1.0f);
    rig.anim.Advance(0.5f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(90)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(rig.elbow.transform().LocalRotation(), AboutX(-40)), 0, 0.05f);
    rig.anim.Advance(0.25f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(30)), 0, 0.05f);
    rig.anim.Advance(0.75f);  // 1.5: wrapped
    EXPECT_NEAR(rig.anim.StateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(90)), 0, 0.05f);
}

// Bones are looked up when the controller is set or the animator enabled: a bone that is
// renamed afterwards keeps being posed, and one made later is found at the next enable.
TEST(PoseAnimationTest, BonesAreResolvedOnceNotPerFrame) {
    Rig rig;
    auto c = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<PoseClip>("late", 1.0f, true);
    clip->AddKey("Shoulder", 0, AboutX(20));
    clip->AddKey("Late", 0, AboutX(50));
    c->AddState(AnimatorState::Posed("pose", clip));
    rig.anim.SetController(c);
    rig.shoulder.SetName("Renamed");
    SceneObject& late = rig.world.CreateObject("Late", &rig.root);
    rig.anim.Advance(0.1f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(20)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(late.transform().LocalRotation(), AboutX(0)), 0, 0.05f);
    rig.anim.SetEnabled(false);
    rig.anim.SetEnabled(true);
    rig.anim.Advance(0.1f);
    EXPECT_NEAR(AngleBetween(late.transform().LocalRotation(), AboutX(50)), 0, 0.05f);
}

TEST(PoseAnimationTest, CrossFadeReachesTheMidpointHalfWayAndUnposedBonesGoBackToRest) {
    Rig rig;
    rig.elbow.transform().SetLocalRotation(AboutX(10));  // the elbow's rest
    auto c = std::make_shared<AnimatorController>();
    c->fade = 0.2f;
    auto a = std::make_shared<PoseClip>("a", 1.0f, true);
    a->AddKey("Shoulder", 0, AboutX(0));
    a->AddKey("Elbow", 0, AboutX(80));
    c->AddState(AnimatorState::Posed("a", a));
    c->AddState(AnimatorState::Posed("b", Hold("Shoulder", 100)));
    c->AddTriggerTransition("a", "b", "go");
    c->AddTriggerTransition("b", "a", "back", 0.0f);  // a transition's own fade wins
    rig.anim.SetController(c);
    rig.anim.Advance(0.3f);
    rig.anim.SetTrigger("go");
    rig.anim.Advance(0.1f);
    EXPECT_EQ(rig.anim.CurrentStateName(), "b");
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(50)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(rig.elbow.transform().LocalRotation(), AboutX(45)), 0, 0.05f);
    rig.anim.Advance(0.1f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(100)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(rig.elbow.transform().LocalRotation(), AboutX(10)), 0, 0.05f);
    rig.anim.SetTrigger("back");
    rig.anim.Advance(0.01f);
    EXPECT_NEAR(AngleBetween(rig.shoulder.transform().LocalRotation(), AboutX(0)), 0, 0.05f);
}

// A looping 0.5 s clip with an event at 0.2 s, run for 3.0 s in steps of different sizes
// (a step of 1.1 s jumps over two whole cycles): the event fires once per cycle whatever
// the step, six times in all.
TEST(PoseAnimationTest, AnEventFiresOncePerLoopAlsoWhenAStepJumpsOverIt) {
    for (float dt : {1.0f / 60.0f, 0.2f, 0.5f, 1.1f}) {
        Rig rig;
        auto c = std::make_shared<AnimatorController>();
        auto clip = std::make_shared<PoseClip>("cycle", 0.5f, true);
        clip->AddKey("Shoulder", 0, AboutX(0));
        c->AddState(AnimatorState::Posed("cycle", clip, 1, 0, {{0.2f, "tick"}}));
        rig.anim.SetController(c);
        float t = 0;
        while (t + dt <= 3.0f + 1e-4f) {
            rig.anim.Advance(dt);
            t += dt;
        }
        rig.anim.Advance(3.0f - t);
        EXPECT_EQ(rig.events.events.size(), 6u) << dt;
    }
}

TEST(PoseAnimationTest, IntegerConditionsPickTheTransitionAndFloatDefaultsScaleTheSpeed) {
    Rig rig;
    auto c = std::make_shared<AnimatorController>();
    c->AddState(AnimatorState::Posed("idle", Hold("Shoulder", 0)));
    int speed = Animator::StringToHash("speed");
    c->AddState(AnimatorState::Posed("left", Hold("Shoulder", 30), 1, speed));
    c->AddState(AnimatorState::Posed("right", Hold("Shoulder", 60), 1, speed));
    c->AddTriggerTransition("idle", "left", "pose", "side", 0);
    c->AddTriggerTransition("idle", "right", "pose", "side", 1);
    c->AddTriggerTransition("", "idle", "reset");
    c->SetFloatDefault("speed", 1.0f);
    rig.anim.SetController(c);

    rig.anim.SetInteger("side", 1);
    rig.anim.SetTrigger("pose");
    rig.anim.Advance(0.25f);
    EXPECT_EQ(rig.anim.CurrentStateName(), "right");
    EXPECT_FLOAT_EQ(rig.anim.StateTime(), 0.25f);  // the default speed until the parameter is set
    rig.anim.SetFloat("speed", 2.0f);
    rig.anim.Advance(0.25f);
    EXPECT_FLOAT_EQ(rig.anim.StateTime(), 0.75f);

    // No transition matches side 2: the trigger waits.
    rig.anim.SetTrigger("reset");
    rig.anim.Advance(0.1f);
    rig.anim.SetInteger("side", 2);
    rig.anim.SetTrigger("pose");
    rig.anim.Advance(0.1f);
    EXPECT_EQ(rig.anim.CurrentStateName(), "idle");
    EXPECT_TRUE(rig.anim.GetTrigger(Animator::StringToHash("pose")));
    rig.anim.SetInteger("side", 0);
    rig.anim.Advance(0.1f);
    EXPECT_EQ(rig.anim.CurrentStateName(), "left");
}
