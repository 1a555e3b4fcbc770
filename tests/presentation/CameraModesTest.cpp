/*
 * Drives the camera controller through its modes by raising game events on deps, then reads the
 * outcome from the brain's live camera and default blend, the raised counters and the target
 * group. A mode switch changes the live camera at once, while the merge, destruction and energy
 * transfer events wait for the blend time to pass in game time. The tests take one Step after
 * Build before they raise anything, because the controller's first frame runs there. Tests that
 * loop over cases build a new rig per pass and clear the world and deps after it.
 */
#include "tests/presentation/CameraFixture.h"

namespace presentation_test {
namespace {

using engine::BlendStyle;

// Start is pressed at t = 0.5, while the merge event is still pending until 0.25 + 1.0 = 1.25.
// Battle announces itself within the switch and merge through a delayed call, so the older mode's
// event arrives when the newer mode is already live.
TEST_F(CameraRigTest, MergeModeEventArrivesAfterItsBlendEvenWhenStartIsPressedFirst) {
    Build();
    Step();  // first frame at t = 0.25: merge camera, event due at 1.25
    EXPECT_EQ(brain->LiveCamera(), cams[0]);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f);
    Step();
    deps->onStartPressed.Raise();
    EXPECT_EQ(raised[1], 1) << "battle mode is announced inside the switch";
    EXPECT_EQ(brain->LiveCamera(), cams[1]);
    EXPECT_FALSE(cams[0]->Enabled());
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Linear) << "the battle switch keeps the style";
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.5f);
    Step(2);  // t = 1.0
    EXPECT_EQ(raised[0], 0);
    Step();   // t = 1.25
    EXPECT_EQ(raised[0], 1) << "the merge call is not cancelled by the battle switch";
    // Five more seconds run well past the battle blend's 1.5 s, so a repeated event from either
    // mode would show in the counts.
    Step(20);
    EXPECT_EQ(raised[0], 1);
    EXPECT_EQ(raised[1], 1);
}

TEST_F(CameraRigTest, DelayedModeEventsWaitForTheDelayedCallStage) {
    struct Case {
        const char* name;
        float destructionBlend;
        bool pauseTime;
    } cases[] = {
        {"blend time 0: raised by the delayed call in the next frame, not inside the switch", 0, false},
        {"time scale 0: the wait stands still until time runs again", 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture object, so counts from the first would carry over into the
        // second.
        for (int& r : raised) r = 0;
        deps->settings->enemyPortalDestructionCameraTransitionDuration = c.destructionBlend;
        Build();
        Step();
        deps->onFightBegin.Raise();
        deps->onGameEnd.Raise(true);
        EXPECT_EQ(brain->LiveCamera(), cams[3]);
        EXPECT_EQ(raised[2], 0);
        if (c.pauseTime) {
            world.time().timeScale = 0;
            Step(40);
            EXPECT_EQ(raised[2], 0);
            // The blend time is 0.5 s, so two running frames are needed: the first leaves 0.25 s
            // to wait and the second raises the event. The 40 paused frames add nothing.
            world.time().timeScale = 1;
            Step(1);
            EXPECT_EQ(raised[2], 0);
            Step(1);
        } else {
            Step(1);
        }
        EXPECT_EQ(raised[2], 1);
        world.LoadSceneNow();  // clears the rig for the next case
        deps->Clear();
    }
}

// No frame runs between the event and the first checks, so the camera, the blend and the impulse
// must be in place when Raise returns.
TEST_F(CameraRigTest, FightBeginEasesInToTheActiveCameraAndShakesInTheSameDispatch) {
    Build();
    Step();
    deps->onStartPressed.Raise();
    Step(6);
    deps->onFightBegin.Raise();
    EXPECT_EQ(brain->LiveCamera(), cams[2]);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseIn);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f);
    EXPECT_EQ(cc->impulse->RunningImpulses(), 1);
    Step();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend().style, BlendStyle::EaseIn);
    // A 1 s blend takes four frames of 0.25 s after the frame that shows its start.
    Step(4);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraRigTest, ALossKeepsTheActiveBattleCameraAndAWinMovesOnThroughBothEndModes) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "loss");
        Build();
        for (int& r : raised) r = 0;
        Step();
        deps->onStartPressed.Raise();
        deps->onFightBegin.Raise();
        deps->onGameEnd.Raise(win);
        Step(2);  // t = 0.75: the destruction event (0.5 s) is due
        if (!win) {
            Step(40);
            EXPECT_EQ(brain->LiveCamera(), cams[2]);
            EXPECT_EQ(cc->CurrentMode(), game::CameraController::Mode::activeBattle);
            EXPECT_EQ(raised[2] + raised[3], 0);
        } else {
            EXPECT_EQ(brain->LiveCamera(), cams[3]);
            EXPECT_EQ(raised[2], 1);
            // The test calls this switch on the controller directly. Its 0.75 s wait spans three
            // frames, so the event is still pending after two.
            cc->SetCameraToEnemyPortalEnergyTransferMode();
            EXPECT_EQ(brain->LiveCamera(), cams[4]);
            EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseIn);
            EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.75f);
            Step(2);
            EXPECT_EQ(raised[3], 0);
            Step();
            EXPECT_EQ(raised[3], 1);
        }
        world.LoadSceneNow();
        deps->Clear();
    }
}

TEST_F(CameraRigTest, GroupMembersJoinOnceAndFadeFromOneIndependently) {
    Build();
    Step();
    engine::Transform& a = world.CreateObject("A").transform();
    engine::Transform& b = world.CreateObject("B").transform();
    engine::Transform& stranger = world.CreateObject("C").transform();
    cc->AddToGroup(a, 0.8f);
    cc->AddToGroup(a, 1.0f);
    cc->AddToGroup(b, 0.5f);
    // This refers to the list and not to an entry, so it also sees the member that joins later.
    auto& m = cc->group->members;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_FLOAT_EQ(m[0].weight, 0.8f) << "a second add keeps the first weight";
    EXPECT_FLOAT_EQ(m[0].radius, 0.0f);

    const size_t routines = world.RoutineCount();
    cc->RemoveFromGroup(stranger);
    EXPECT_EQ(world.RoutineCount(), routines) << "a stranger starts no fade";

    // The short frame sets the size of the fade's first step. RemoveFromGroup takes one frame's
    // share off before it returns: 0.05 of 0.3 s leaves 0.8333.
    world.Step(0.05f);
    cc->RemoveFromGroup(a);  // two deaths in one frame
    cc->RemoveFromGroup(b);
    const float first = 1 - 0.05f / 0.3f;
    EXPECT_NEAR(m[0].weight, first, 1e-5f) << "the fade starts from 1, not from 0.8";
    EXPECT_NEAR(m[1].weight, first, 1e-5f);
    engine::Transform& late = world.CreateObject("Late").transform();
    cc->AddToGroup(late, 1.0f);
    world.Step(0.05f);
    EXPECT_NEAR(m[0].weight, 1 - 0.1f / 0.3f, 1e-5f);
    EXPECT_NEAR(m[1].weight, 1 - 0.1f / 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(m[2].weight, 1.0f);
    world.time().timeScale = 0;
    testing_support::StepFrames(world, 10, 0.05f);
    EXPECT_NEAR(m[0].weight, 1 - 0.1f / 0.3f, 1e-5f) << "time scale 0 holds the fade";
    world.time().timeScale = 1;
    // The fade has 0.1 s behind it and five frames add 0.25 s. The total of 0.35 s passes the 0.3
    // s length, so the weight must stop at 0 and not go below.
    testing_support::StepFrames(world, 5, 0.05f);
    EXPECT_FLOAT_EQ(m[0].weight, 0.0f);
    EXPECT_FLOAT_EQ(m[1].weight, 0.0f);
    EXPECT_EQ(m.size(), 3u) << "faded members stay";
    EXPECT_FLOAT_EQ(m[2].weight, 1.0f);
}

}  // namespace
}  // namespace presentation_test
