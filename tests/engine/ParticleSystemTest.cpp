#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

// Frees a pooled effect when its particles stop, as effects do.
class DeactivateOnStop : public Component {
public:
    int stops = 0;
    void OnParticlesStopped() override {
        ++stops;
        object().SetActive(false);
    }
};

}  // namespace

// A play emits for its duration; it has stopped, and says so once, when its last particle
// has died.
TEST(ParticleSystemTest, PlaysForItsDurationAndStopsWithTheCallbackOnceItsLastParticleDies) {
    World world;
    SceneObject& fx = world.CreateObject("fx");
    fx.transform().SetPosition({1, 2, 3});
    auto& ps = fx.AddComponent<ParticleSystem>();
    auto& stopper = fx.AddComponent<DeactivateOnStop>();
    ps.duration = 0.5f;
    ps.burstCount = 5;
    ps.emissionRate = 20;
    ps.startLifetime = {2, 3};
    EXPECT_FALSE(ps.IsPlaying());  // no play on awake by default
    StepFrames(world, 2);
    EXPECT_TRUE(ps.Particles().empty());

    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    ASSERT_EQ(ps.Particles().size(), 5u);
    EXPECT_FLOAT_EQ(ps.Particles()[0].position.y, 2);
    StepFrames(world, 15);  // 0.25 s: ~5 more
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_NEAR(static_cast<int>(ps.Particles().size()), 10, 1);
    int frames = 15;
    while (ps.IsPlaying()) {
        StepFrames(world, 1);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "emission ends with the duration";
    const size_t flying = ps.Particles().size();
    EXPECT_GT(flying, 10u);
    // Each frame until the last particle has died the effect stays; then it is freed, once.
    while (!ps.Particles().empty()) {
        EXPECT_EQ(stopper.stops, 0) << "frame " << frames;
        EXPECT_TRUE(fx.ActiveSelf());
        EXPECT_LE(ps.Particles().size(), flying);
        StepFrames(world, 1);
        ++frames;
    }
    EXPECT_GT(frames, 30 + 60) << "the last one lives 2 s at least";
    EXPECT_LE(frames, 30 + 3 * 60 + 1);
    EXPECT_EQ(stopper.stops, 1);
    EXPECT_FALSE(fx.ActiveSelf());

    // Without a particle left at the end of the play, it stops with the play.
    fx.SetActive(true);
    ps.startLifetime = 0.1f;
    ps.emissionRate = 0;
    ps.Play();
    StepFrames(world, 28);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_EQ(stopper.stops, 1);
    StepFrames(world, 3);
    EXPECT_EQ(stopper.stops, 2);
    EXPECT_FALSE(fx.ActiveSelf());
    ps.emissionRate = 20;

    // A stop asked for gives no callback, also when the play's emission had ended and its
    // particles were fading; they fade out on their own. A new play starts over.
    fx.SetActive(true);
    ps.startLifetime = 1;
    for (int emitting : {3, 31}) {
        ps.Play();
        StepFrames(world, emitting);
        ps.Stop();
        EXPECT_FALSE(ps.IsPlaying());
        StepFrames(world, 70);
        EXPECT_TRUE(ps.Particles().empty());
        EXPECT_EQ(stopper.stops, 2);
    }
    ps.Play();
    StepFrames(world, 31);
    ps.Play();  // again while the last play's particles fly
    StepFrames(world, 31);
    EXPECT_EQ(stopper.stops, 2) << "the first play never stopped";
    StepFrames(world, 61);
    EXPECT_EQ(stopper.stops, 3);
}

// From its first enable a system has room for the most one play holds, so a play never grows
// its list: bursts, emission over the longest life, loops, and the maxParticles cap.
TEST(ParticleSystemTest, AListHasRoomForAPlaysPeakFromTheFirstEnable) {
    struct Case {
        const char* name;
        float duration;
        bool loop;
        int burst;
        float rate;
        MinMax life;
        int max;
        int peak;
    };
    const Case cases[] = {
        {"burst", 0.3f, false, 10, 0, {0.2f, 0.35f}, 200, 12},
        {"emission over a short play", 1.3f, false, 6, 10, {0.6f, 1.0f}, 200, 18},
        {"emission longer than a life", 3, false, 0, 20, {0.5f, 0.5f}, 200, 12},
        {"loop", 0.5f, true, 4, 10, {1.2f, 1.2f}, 200, 30},
        {"capped", 1, false, 50, 100, {2, 2}, 40, 40},
    };
    for (const Case& c : cases) {
        World world;
        SceneObject& fx = world.CreateObject("fx");
        fx.SetActive(false);
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.duration = c.duration;
        ps.loop = c.loop;
        ps.burstCount = c.burst;
        ps.emissionRate = c.rate;
        ps.startLifetime = c.life;
        ps.maxParticles = c.max;
        EXPECT_EQ(ps.PlayPeak(), c.peak) << c.name;
        fx.SetActive(true);
        const size_t room = ps.Particles().capacity();
        EXPECT_GE(room, size_t(c.peak)) << c.name;
        ps.Play();
        size_t most = 0;
        for (int f = 0; f < 240; ++f) {
            StepFrames(world, 1);
            most = std::max(most, ps.Particles().size());
        }
        EXPECT_LE(most, size_t(c.peak)) << c.name;
        EXPECT_EQ(ps.Particles().capacity(), room) << c.name;
    }
}

TEST(ParticleSystemTest, ChildrenFollowPlayAndStopAndLoopsKeepPlaying) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root);
    auto& parent = root.AddComponent<ParticleSystem>();
    auto& sub = child.AddComponent<ParticleSystem>();
    parent.loop = true;
    parent.duration = 0.2f;
    sub.duration = 5;
    auto& stopper = root.AddComponent<DeactivateOnStop>();
    parent.Play();
    EXPECT_TRUE(sub.IsPlaying());
    StepFrames(world, 60);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_EQ(stopper.stops, 0) << "a loop never stops on its own";
    parent.Play(false);
    parent.Stop(false);
    EXPECT_TRUE(sub.IsPlaying());
    parent.Play();
    parent.Stop();
    EXPECT_FALSE(sub.IsPlaying());
}

TEST(ParticleSystemTest, ParticlesMoveFallAndAgeInGameTime) {
    World world;
    SceneObject& fx = world.CreateObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.duration = 10;
    ps.emissionRate = 0;
    ps.burstCount = 1;
    ps.startSpeed = 3;
    ps.spread = 0;
    ps.gravityModifier = 1;
    ps.startLifetime = 5;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {1, 0, 0, 0};
    ps.Play();
    world.time().timeScale = 0;
    StepFrames(world, 30);
    EXPECT_FLOAT_EQ(ps.Particles()[0].position.y, 0);
    world.time().timeScale = 1;
    StepFrames(world, 30);  // 0.5 s upwards at 3, falling under gravity
    const auto& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.y, 3 * 0.5f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(p.velocity.y, 3);
    EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.9f, 1e-3f);
}
