/*
 * Checks how coroutines, named delayed calls and physics steps advance as a World is stepped frame
 * by frame, and that random numbers repeat for a seed and stay in range. The coroutines append a
 * frame number or a tag to a shared list when they resume, so a test reads both timing and order
 * from it. Each fixture test gets a new World, while time scale and seed are set through static
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

class Runner : public Component {
public:
    std::vector<int64_t> marks;
    Routine Frames() {
        marks.push_back(Time::FrameCount());
        co_await NextFrame{};
        marks.push_back(Time::FrameCount());
        co_await WaitFrames{3};
        marks.push_back(Time::FrameCount());
    }
    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        marks.push_back(Time::FrameCount());
    }
    // The pointer is read again whenever the condition is checked, so the flag must outlive the
    // routine.
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back(Time::FrameCount());
    }
    Routine Tagged(int tag) {
        co_await NextFrame{};
        marks.push_back(tag);
    }
    // Its locals outgrow a pooled frame block, so its frame comes from the heap.
    Routine Big(int tag) {
        // Read again after the wait, so the array has to live in the coroutine frame: 800 bytes
        // with 4-byte ints.
        std::array<int, 200> locals{};
        locals.fill(tag);
        co_await NextFrame{};
        // Adds both ends, giving twice the tag if the locals survived the wait: tag 3 marks 6.
        marks.push_back(locals.front() + locals.back());
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declaration order matters: obj is created from world, and r from obj.
    World world;
    SceneObject& obj = world.CreateObject("o");
    Runner& r = obj.AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartAndFrameWaitsCountFrames) {
    StepFrames(world, 2);  // frame count is now 2
    r.StartRoutine(r.Frames());
    EXPECT_EQ(r.marks, (std::vector<int64_t>{2}));
    StepFrames(world, 1);
    EXPECT_EQ(r.marks, (std::vector<int64_t>{2, 3}));
    StepFrames(world, 3);
    // NextFrame resumed at frame 3, and WaitFrames{3} counts from there, to frame 6.
    EXPECT_EQ(r.marks, (std::vector<int64_t>{2, 3, 6}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// Records and frames of ended routines serve the next ones: an old id stops nothing that reused
// its record, more routines than were reserved run at once, each with its own locals, and so
// do routines too large for a pooled frame.
TEST_F(RoutineTest, EndedRoutinesRecordsAndFramesAreReusedWithoutMixingThemUp) {
    world.ReserveRoutines(4);
    EXPECT_EQ(world.RoutineCount(), 0u);
    const RoutineId first = r.StartRoutine(r.Tagged(1));
    StepFrames(world, 1);
    ASSERT_EQ(world.RoutineCount(), 0u);
    const RoutineId second = r.StartRoutine(r.Tagged(2));
    EXPECT_NE(first.value, second.value);
    // The first routine has ended and the second is waiting. If the old id still matched, the mark
    // 2 would be absent below.
    r.StopRoutine(first);
    StepFrames(world, 1);
    EXPECT_EQ(r.marks, (std::vector<int64_t>{1, 2}));

    r.marks.clear();
    // Multiples of 3 take the large routine, so 0, 3, 6 and 9 mark 0, 6, 12 and 18 while the
    // others mark their own tag. The expected list also fixes that routines resume in the order
    // they were started.
    for (int i = 0; i < 10; ++i) r.StartRoutine(i % 3 ? r.Tagged(i) : r.Big(i));
    EXPECT_EQ(world.RoutineCount(), 10u);
    StepFrames(world, 1);
    EXPECT_EQ(r.marks, (std::vector<int64_t>{0, 1, 2, 6, 4, 5, 12, 7, 8, 18}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyCancelsAndDeactivationCancelsOnlyTimedRoutines) {
    r.StartRoutine(r.Seconds(0.5f));
    r.StartTimedRoutine(r.Seconds(0.5f));
    obj.SetActive(false);
    obj.SetActive(true);
    // 40 frames at 60 a second are about 0.67 s, enough for both 0.5 s waits, so a single mark
    // means one was cancelled.
    StepFrames(world, 40);
    EXPECT_EQ(r.marks.size(), 1u);  // the timed one ended with the deactivation

    r.marks.clear();
    r.StartRoutine(r.Seconds(0.1f));
    world.Destroy(&obj);
    StepFrames(world, 20);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotFrameWaits) {
    bool flag = false;
    r.StartRoutine(r.Seconds(0.1f));
    r.StartRoutine(r.Until(&flag));
    Time::SetTimeScale(0);
    StepFrames(world, 30);
    EXPECT_TRUE(r.marks.empty());
    flag = true;
    StepFrames(world, 1);
    EXPECT_EQ(r.marks.size(), 1u);  // the condition wait does not need game time
    Time::SetTimeScale(1);
    // 0.1 s is six frames at 60 a second; the seventh leaves room for rounding. The 30 frozen
    // frames counted for nothing.
    StepFrames(world, 7);
    EXPECT_EQ(r.marks.size(), 2u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Log::Capture cap;
    r.StartRoutine(r.Throws());
    // Started after the throwing routine and due after it, so its mark shows that the world went
    // on running the others.
    r.StartRoutine(r.Seconds(0.05f));
    StepFrames(world, 10);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Routine ended by an exception: boom"));
    EXPECT_EQ(r.marks.size(), 1u);
}

class Caller : public Component {
public:
    int calls = 0;
    // CallLater refers to the call by this name, so it is registered on creation, before a test
    // can ask for it.
    void OnCreate() override { RegisterCall("Ping", [this] { ++calls; }); }
};

TEST(DelayedCallTest, CalledOnceAfterGameTimeAndDroppedOnDestroy) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& c = o.AddComponent<Caller>();
    c.CallLater("Ping", 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay; two more make about 0.517 s.
    StepFrames(world, 29);
    EXPECT_EQ(c.calls, 0);
    StepFrames(world, 2);
    EXPECT_EQ(c.calls, 1);
    StepFrames(world, 60);
    EXPECT_EQ(c.calls, 1);
    c.CallLater("Ping", 0.1f);
    world.Destroy(&o);
    StepFrames(world, 20);  // no crash, nothing called
}

TEST(PhysicsStepTest, TimeScaleZeroStopsPhysicsSteps) {
    struct Counter : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    World world;
    auto& c = world.CreateObject("o").AddComponent<Counter>();
    StepFrames(world, 60);  // one second at 0.02 s steps
    // 1 s / 0.02 s = 50 steps, with one either way for rounding at the frame edges.
    EXPECT_NEAR(c.steps, 50, 1);
    Time::SetTimeScale(0);
    int before = c.steps;
    StepFrames(world, 60);
    EXPECT_EQ(c.steps, before);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(7);
    int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        // The integer range leaves out its upper bound, while the float check below accepts it.
        EXPECT_LT(v, 5);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
    }
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
