/*
 * Steps a world frame by frame and checks the order in which its phases run and how steps behave
 * when the step list changes mid-phase. Probe components, tween steps and late steps write into
 * one global list, and the positions of the entries there give the order. The first test runs
 * twice, with the engine systems created before and after an ordinary object, to show that
 * creation order has no influence on the phases. The second counts calls of steps that remove and
 * add steps while running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

// Shared by the probes and by the steps added in the test; it is cleared at the start of each pass
// so that positions refer to one world.
std::vector<std::string> gPhases;

// Logs its object's per-frame, after-frame, animation-event and particles-stopped hooks.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnFrame() override { gPhases.push_back(name + ".frame"); }
    void OnAfterFrame() override { gPhases.push_back(name + ".after"); }
    void OnAnimationEvent(const std::string& e) override { gPhases.push_back(name + "." + e); }
    void OnParticlesStopped() override { gPhases.push_back(name + ".stopped"); }
};

// The probe shares its object with the animator, so the event listed in the state arrives at its
// OnAnimationEvent and is logged as "anim.event".
void AddAnimated(World& world) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"pose", 1.0f, 1, 0, false, {{0.0f, "event"}}});
    SceneObject& o = world.CreateObject("animated");
    o.AddComponent<PhaseProbe>("anim");
    o.AddComponent<Animator>().SetController(controller);
}

// The probe hears the stop of the system on its own object and logs "ps.stopped", which needs the
// system to end within the single frame stepped.
void AddParticles(World& world) {
    SceneObject& o = world.CreateObject("particles");
    o.AddComponent<PhaseProbe>("ps");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.duration = 0.001f;  // ends within the first frame
    ps.Play();
}

}  // namespace

// Animators, particle systems, audio sources and tweens advance after every per-frame hook and
// before every after-frame hook, however their objects were created; the late phase comes last.
TEST(FramePhaseTest, EngineSystemsRunBetweenFrameAndAfterFrameHooksWhateverTheCreationOrder) {
    for (bool systemsFirst : {true, false}) {
        SCOPED_TRACE(systemsFirst ? "systems created first" : "hooks created first");
        gPhases.clear();
        World world;
        AudioClipRef clip = MakeToneClip("tone", 1.0f, 440, 440);
        AudioSource* audio = nullptr;
        // Writes the audio pointer declared above. The tween step reads that pointer by reference
        // when the frame runs, so it is set by then in both creation orders.
        auto addSystems = [&] {
            AddAnimated(world);
            AddParticles(world);
            audio = &world.CreateObject("audio").AddComponent<AudioSource>();
            audio->clip = clip;
            audio->Play();
        };
        if (systemsFirst) addSystems();
        world.CreateObject("a").AddComponent<PhaseProbe>("a");
        if (!systemsFirst) addSystems();
        world.CreateObject("b").AddComponent<PhaseProbe>("b");
        // Audio leaves no log entry of its own, so this step reports whether play time has already
        // moved. If audio advanced after the tweens, the entry would be "tween.audio-still" and
        // the lookup below would fail.
        world.AddTweenStep([&](float) {
            gPhases.push_back(audio->PlayTime() > 0 ? "tween.audio-advanced" : "tween.audio-still");
        });
        world.AddLateStep([&](float) { gPhases.push_back("late"); });

        StepFrames(world, 1);

        std::vector<std::string> frames, afters;
        for (const auto& name : {"anim", "ps", "a", "b"}) {
            frames.push_back(std::string(name) + ".frame");
            afters.push_back(std::string(name) + ".after");
        }
        // Gives the position of the first matching entry. A missing one records a failure and
        // yields the list's size, so the later comparisons still run.
        auto at = [&](const std::string& entry) {
            auto it = std::find(gPhases.begin(), gPhases.end(), entry);
            EXPECT_NE(it, gPhases.end()) << entry;
            return it - gPhases.begin();
        };
        auto anim = at("anim.event"), stopped = at("ps.stopped"), tween = at("tween.audio-advanced");
        // With the checks below this fixes the chain: frame hooks, animation event, particle stop,
        // tween, after-frame hooks. Positions are compared instead of whole lists because the
        // order among the hooks of one phase is not under test.
        for (const auto& f : frames) EXPECT_LT(at(f), anim) << f;
        EXPECT_LT(anim, stopped);
        EXPECT_LT(stopped, tween);
        for (const auto& a : afters) EXPECT_GT(at(a), tween) << a;
        EXPECT_EQ(gPhases.back(), "late");
    }
}

TEST(FramePhaseTest, StepsMayRemoveThemselvesAndAddOthersWhileTheirPhaseRuns) {
    World world;
    int once = 0, added = 0, late = 0;
    // Declared ahead of the step because the lambda needs its own id, which is known only once
    // AddTweenStep has returned. The step first runs in StepFrames, when the id is in place.
    World::StepId self = 0;
    self = world.AddTweenStep([&](float) {
        ++once;
        // The step still uses its captures after this call, so removing a step must not destroy
        // the callable that is running.
        world.RemoveStep(self);
        world.AddTweenStep([&](float) { ++added; });
    });
    World::StepId lateId = world.AddLateStep([&](float) { ++late; });
    StepFrames(world, 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(added, 0);  // added during the tween phase: runs from the next frame
    StepFrames(world, 2);
    EXPECT_EQ(once, 1);
    // The added step missed frame 1 and ran in frames 2 and 3, hence 2, while the late step ran in
    // all three.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(late, 3);
    world.RemoveStep(lateId);
    StepFrames(world, 1);
    EXPECT_EQ(late, 3);
}
