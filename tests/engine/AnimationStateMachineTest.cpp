#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

class EventListener : public Component {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

std::shared_ptr<AnimatorController> FighterLikeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"idle", 1.0f, 1, 0, true, {}});
    c->AddState({"run", 0.5f, 1, 0, true, {{0.25f, "step"}}});
    AnimatorState attack{"attack", 1.0f, 1, Animator::StringToHash("attackSpeed"), false, {{0.5f, "hit"}}};
    c->AddState(attack);
    c->AddTriggerTransition("", "run", "run");
    c->AddTriggerTransition("run", "attack", "attack");
    c->AddEndTransition("attack", "idle");
    return c;
}

}  // namespace

TEST(AnimationStateMachineTest, ParametersByStableIdsAndTriggerBookkeeping) {
    World world;
    auto& anim = world.CreateObject("a").AddComponent<Animator>();
    EXPECT_EQ(Animator::StringToHash("start"), Animator::StringToHash(std::string("st") + "art"));
    EXPECT_NE(Animator::StringToHash("start"), Animator::StringToHash("run"));
    int speed = Animator::StringToHash("speed"), pose = Animator::StringToHash("pose");
    anim.SetFloat(speed, 1.5f);
    anim.SetInteger(pose, 3);
    EXPECT_FLOAT_EQ(anim.GetFloat(speed), 1.5f);
    EXPECT_EQ(anim.GetInteger(pose), 3);
    EXPECT_EQ(anim.GetInteger(speed), 0);  // kinds are separate

    int start = Animator::StringToHash("start");
    anim.SetTrigger("start");
    EXPECT_TRUE(anim.GetTrigger(start));
    anim.ResetTrigger(start);
    EXPECT_FALSE(anim.GetTrigger(start));
    anim.SetTrigger(start);
    EXPECT_EQ(anim.TriggerSetCount(start), 2);
    // No controller: the trigger just stays set.
    StepFrames(world, 3);
    EXPECT_TRUE(anim.GetTrigger(start));
    EXPECT_EQ(anim.TriggerConsumedCount(start), 0);
}

TEST(AnimationStateMachineTest, TriggersMoveStatesAndEventsReachTheObjectsComponents) {
    World world;
    SceneObject& obj = world.CreateObject("fighter");
    auto& anim = obj.AddComponent<Animator>();
    auto& listener = obj.AddComponent<EventListener>();
    anim.SetController(FighterLikeController());
    EXPECT_EQ(anim.CurrentStateName(), "idle");

    // A trigger with no transition from the current state waits until one applies.
    anim.SetTrigger("attack");
    anim.Advance(0.1f);
    EXPECT_EQ(anim.CurrentStateName(), "idle");
    EXPECT_TRUE(anim.GetTrigger(Animator::StringToHash("attack")));

    anim.SetTrigger("run");
    anim.Advance(0.1f);  // run entered, consumes "run"; "attack" fires on the next advance
    EXPECT_EQ(anim.CurrentStateName(), "run");
    EXPECT_EQ(anim.TriggerConsumedCount(Animator::StringToHash("run")), 1);
    anim.ResetTrigger(Animator::StringToHash("attack"));

    // Looping run clip of 0.5 s: its event fires once per cycle.
    anim.Advance(0.2f);   // 0.3
    anim.Advance(0.5f);   // wraps to 0.3 of the next cycle
    EXPECT_EQ(listener.events, (std::vector<std::string>{"step", "step"}));

    // The attack clip runs at the speed parameter; the end transition goes back to idle.
    listener.events.clear();
    anim.SetFloat("attackSpeed", 2.0f);
    anim.SetTrigger("attack");
    anim.Advance(0.2f);  // enters attack and advances 0.4
    EXPECT_EQ(anim.CurrentStateName(), "attack");
    EXPECT_TRUE(listener.events.empty());
    anim.Advance(0.1f);  // 0.6: the hit
    EXPECT_EQ(listener.events, (std::vector<std::string>{"hit"}));
    anim.Advance(0.3f);  // past 1.0
    EXPECT_EQ(anim.CurrentStateName(), "idle");
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST(AnimationStateMachineTest, RunsInGameTime) {
    World world;
    SceneObject& obj = world.CreateObject("panel");
    auto& anim = obj.AddComponent<Animator>();
    auto& listener = obj.AddComponent<EventListener>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"hidden", 1, 1, 0, true, {}});
    c->AddState({"show", 0.5f, 1, 0, false, {{0.5f, "shown"}}});
    c->AddTriggerTransition("hidden", "show", "Show");
    anim.SetController(c);
    anim.SetTrigger("Show");
    world.time().timeScale = 0;
    StepFrames(world, 60);
    EXPECT_TRUE(listener.events.empty());
    world.time().timeScale = 1;
    StepFrames(world, 40);
    EXPECT_EQ(anim.CurrentStateName(), "show");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"shown"}));
}

TEST(AnimationStateMachineTest, AStateWithAScaleCurvePosesTheObjectAndOthersLeaveItAlone) {
    World world;
    SceneObject& obj = world.CreateObject("button");
    obj.transform().SetLocalScale({2, 2, 2});
    auto& anim = obj.AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"idle", 1, 1, 0, true, {}});
    AnimatorState pressed{"pressed", 0.5f, 1, 0, false, {}};
    pressed.scale = AnimationCurve::Linear(0, 1, 0.5f, 0);
    c->AddState(pressed);
    c->AddTriggerTransition("idle", "pressed", "start");
    anim.SetController(c);
    StepFrames(world, 10);
    EXPECT_EQ(obj.transform().LocalScale(), Vector3(2, 2, 2));  // idle has no pose
    anim.SetTrigger("start");
    anim.Advance(0.25f);
    EXPECT_NEAR(obj.transform().LocalScale().x, 1.0f, 1e-4f);  // half way down from the base scale
    anim.Advance(1.0f);
    EXPECT_NEAR(obj.transform().LocalScale().x, 0.0f, 1e-4f);
}

// An event handler may hand the animator a new controller whose default state has the
// same index as the state that fired: the step in progress must not read the old one.
TEST(AnimationStateMachineTest, AHandlerSwappingTheControllerEndsTheStepInProgress) {
    World world;
    SceneObject& obj = world.CreateObject("a");
    auto& anim = obj.AddComponent<Animator>();
    struct Swapper : Component {
        Animator* anim = nullptr;
        AnimatorControllerRef next;
        void OnAnimationEvent(const std::string&) override { anim->SetController(next); }
    };
    auto& swapper = obj.AddComponent<Swapper>();
    auto first = std::make_shared<AnimatorController>();
    first->AddState({"spin", 1.0f, 1, 0, true, {{0.0f, "swap"}}});
    auto second = std::make_shared<AnimatorController>();
    second->AddState({"rest", 4.0f, 1, 0, false, {}});
    swapper.anim = &anim;
    swapper.next = second;
    anim.SetController(first);
    first.reset();  // the animator holds the only reference
    anim.Advance(2.5f);
    EXPECT_EQ(anim.CurrentStateName(), "rest");
    EXPECT_FLOAT_EQ(anim.StateTime(), 0.0f);
}
