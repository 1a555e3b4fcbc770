#include <gtest/gtest.h>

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

TEST(ParticleSystemTest, PlaysForItsDurationThenStopsOnItsOwnWithTheCallback) {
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
    EXPECT_EQ(stopper.stops, 0);
    StepFrames(world, 16);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(stopper.stops, 1);
    EXPECT_FALSE(fx.ActiveSelf());

    // A stop asked for gives no callback; the particles alive fade out on their own.
    fx.SetActive(true);
    ps.Play();
    StepFrames(world, 3);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    size_t alive = ps.Particles().size();
    StepFrames(world, 60);
    EXPECT_EQ(stopper.stops, 1);
    EXPECT_LE(ps.Particles().size(), alive);
    StepFrames(world, 200);
    EXPECT_TRUE(ps.Particles().empty());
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
    parent.Play();
    EXPECT_TRUE(sub.IsPlaying());
    StepFrames(world, 60);
    EXPECT_TRUE(parent.IsPlaying());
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
