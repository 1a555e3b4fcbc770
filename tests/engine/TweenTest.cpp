/*
 * Checks the tween engine by stepping a World by hand and comparing the values, callbacks and
 * handles that result. A tween reads its start through a getter when it begins, writes through a
 * setter as the world steps, and belongs to an owner whose destruction ends it. Holder is the
 * usual owner: it keeps the animated value and records writes and callbacks, so tests can check
 * their order and number as well as the final value. Most steps are binary fractions such as 0.25,
 * which makes delays and ends fall exactly on a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

// Its tweens capture this, so they must not outlive it. That holds because FloatTo names the
// Holder itself as the owner.
class Holder : public Component {
public:
    float value = 0;
    int count = 0;
    std::vector<float> writes;
    std::vector<std::string> calls;

    // The ease is set to linear so that expected values can be worked out by hand: start + (end -
    // start) * elapsed / duration.
    TweenHandle FloatTo(float end, float duration) {
        return Tween::To<float>(
                   *this, [this] { return value; },
                   [this](float v) {
                       value = v;
                       writes.push_back(v);
                   },
                   end, duration)
            .SetEase(Ease::Linear);
    }
    // Both callbacks write to one list, which shows their order: completing logs "complete" and
    // then "kill", a plain kill only "kill".
    TweenHandle Logged(TweenHandle h) {
        return h.OnComplete([this] { calls.push_back("complete"); }).OnKill([this] { calls.push_back("kill"); });
    }
};

// The members are built in the order they are declared, and each needs the one before it: world,
// then the object in it, then the component on that object.
class TweenTest : public ::testing::Test {
protected:
    World world;
    SceneObject& obj = world.CreateObject("o");
    Holder& h = obj.AddComponent<Holder>();
    void Step(float dt, int n = 1) { StepFrames(world, n, dt); }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease is covered only if it lies between Linear and
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), -0.5f), 0, 1e-6) << "clamped below";
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 2), 1, 1e-6) << "clamped above";
    }
}

// OutCubic at 0.25 is 1 - 0.75^3 = 0.578125. Between its ends an ease may leave the range 0 to 1:
// InBack is below zero at the halfway point.
TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::OutCubic, 0.25f, 0.578125f}, {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutCubic, 0.75f, 0.984375f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST_F(TweenTest, FloatTweenReadsItsStartWhenItBeginsAndEndsExactlyOnTheEndValue) {
    h.Logged(h.FloatTo(1.1f, 1).SetDelay(0.5f));
    Step(0.25f);
    EXPECT_TRUE(h.writes.empty()) << "still in its delay";
    h.value = 0.1f;  // changed before the tween begins: it starts from here
    Step(0.25f);
    // The tween's first write is its start value, at elapsed time 0, since the delay used up the
    // whole step.
    EXPECT_EQ(h.writes, (std::vector<float>{0.1f})) << "begins as the delay ends";
    Step(0.25f);
    EXPECT_FLOAT_EQ(h.value, 0.35f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(h.value, 0.85f);
    EXPECT_TRUE(h.calls.empty());
    Step(0.3f);  // past the end
    // Compared exactly, unlike the values on the way: the last write must be the end value itself,
    // not a sum that rounds close to it. The time past the end, 1.05 of 1, is dropped.
    EXPECT_EQ(h.value, 1.1f);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"complete", "kill"}));
    const size_t writes = h.writes.size();
    Step(0.25f, 3);
    EXPECT_EQ(h.writes.size(), writes) << "a killed tween writes nothing more";
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

// From 0 to 10, a quarter of the way is 2.5 and gives 3; towards -10 it gives -3. From 100 to 95,
// halfway is 97.5 and gives 98, which shows that the value is rounded and not the change: 100 plus
// -2.5 rounded to -3 would be 97.
TEST_F(TweenTest, IntTweenRoundsToTheNearestWithHalvesAwayFromZero) {
    struct Case {
        int from, to;
        float elapsed;
        int expected;
    } cases[] = {{0, 10, 0.25f, 3}, {0, 10, 0.05f, 1}, {0, 10, 0.04f, 0}, {0, -10, 0.25f, -3},
                 {100, 95, 0.5f, 98}, {100, 95, 1.0f, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        World w;
        Holder& holder = w.CreateObject("o").AddComponent<Holder>();
        holder.count = c.from;
        Tween::To<int>(holder, [&] { return holder.count; }, [&](int v) { holder.count = v; }, c.to, 1)
            .SetEase(Ease::Linear);
        w.Step(c.elapsed);
        EXPECT_EQ(holder.count, c.expected);
    }
}

TEST_F(TweenTest, DestroyedOwnerNeverSeesItsSetterOrCallbacksAgain) {
    // Counted outside the owner, whose memory is freed at the end of the frame.
    int writes = 0, callbacks = 0;
    auto make = [&](float end) {
        return Tween::To<float>(h, [] { return 0.0f; }, [&](float) { ++writes; }, end, 1)
            .OnComplete([&] { ++callbacks; })
            .OnKill([&] { ++callbacks; });
    };
    make(1);
    TweenHandle paused = make(5).Pause();
    Step(0.25f);
    // One write from the running tween and none from the paused one.
    EXPECT_EQ(writes, 1);
    world.Destroy(&obj);
    // The handle goes dead with the Destroy call, before another step runs.
    EXPECT_FALSE(paused.IsActive());
    // Two seconds in all, long enough for the first tween to have completed if it were still
    // alive.
    Step(0.25f, 8);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(callbacks, 0);
    paused.Restart().Kill(true);  // a dead handle does nothing
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllKillsOnlyTheOwnersTweens) {
    Holder& other = world.CreateObject("p").AddComponent<Holder>();
    h.FloatTo(1, 1);
    Tween::Scale(obj.transform(), Vector3(2), 1);  // owned by the transform, not by h
    TweenHandle kept = other.FloatTo(1, 1);
    // The result is the number of tweens killed. A component and the transform of the same object
    // count as separate owners.
    EXPECT_EQ(Tween::KillAll(h), 1);
    EXPECT_EQ(Tween::KillAll(obj.transform()), 1);
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    TweenHandle plain = h.Logged(h.FloatTo(1, 1));
    Step(0.5f);
    plain.Kill();
    EXPECT_EQ(h.calls, (std::vector<std::string>{"kill"}));
    EXPECT_FLOAT_EQ(h.value, 0.5f);

    h.calls.clear();
    TweenHandle finished = h.Logged(h.FloatTo(4, 1));
    finished.Kill(true);  // before it began: jumps to the end all the same
    EXPECT_EQ(h.value, 4);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenTest, PausedCompletedTweenIsKeptAndRestartsFromItsStart) {
    h.value = 2;
    int completions = 0;
    // Without SetAutoKill(false) the tween would be killed on completing, and the handle could not
    // restart it.
    TweenHandle t = h.FloatTo(6, 1).SetAutoKill(false).Pause().OnComplete([&] { ++completions; });
    Step(0.5f, 3);
    EXPECT_EQ(h.value, 2) << "paused from the start";
    t.Play();
    Step(0.5f, 3);
    EXPECT_EQ(h.value, 6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());

    h.value = 100;  // the start was read when it first began, and stays
    t.Restart();
    EXPECT_EQ(h.value, 2) << "back to the start at once";
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    // A quarter of the way from the remembered start, 2 + 4 * 0.25, and not from the 100 written
    // in between.
    EXPECT_FLOAT_EQ(h.value, 3);
    Step(0.25f, 3);
    EXPECT_EQ(h.value, 6);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroDelayIncluded) {
    h.FloatTo(1, 1);
    h.count = 0;
    TweenHandle delayed = Tween::To<int>(h, [&] { return h.count; }, [&](int v) { h.count = v; }, 10, 1)
                              .SetEase(Ease::Linear)
                              .SetDelay(0.5f);
    Step(0.25f);
    world.time().timeScale = 0;
    Step(0.25f, 20);
    EXPECT_FLOAT_EQ(h.value, 0.25f);
    world.time().timeScale = 0.5f;
    Step(0.5f);  // 0.25 s of game time: the delay ends exactly now
    EXPECT_FLOAT_EQ(h.value, 0.5f);
    EXPECT_EQ(h.count, 0);
    Step(0.5f);
    // Another 0.25 s of game time is a quarter of the way to 10, so 2.5, rounded to 3. The delay
    // and the tween both run on scaled time.
    EXPECT_EQ(h.count, 3);
    EXPECT_TRUE(delayed.IsPlaying());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensSafely) {
    // Declared before the tween is made because the callback captures both handles by reference;
    // self is assigned by the time a step runs the callback.
    TweenHandle self;
    TweenHandle spawned;
    self = h.FloatTo(1, 0.5f).SetAutoKill(false).OnComplete([&] {
        self.Kill();  // kills the tween whose callback is running
        spawned = h.FloatTo(-1, 1);
    });
    Step(0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(h.value, 1) << "a tween made during the step begins in the next one";
    Step(0.5f);
    // The new tween started from 1, where the first one ended, and is halfway to -1.
    EXPECT_FLOAT_EQ(h.value, 0);
    EXPECT_TRUE(spawned.IsActive());
}

// The third tween takes over the record of the first, which lies before that of the second.
// Updating in record order would let the older tween write last and leave 12, so the order has to
// follow the age of the tweens.
TEST_F(TweenTest, NewerTweenOfAValueWinsAlsoInAReusedRecord) {
    TweenHandle first = h.FloatTo(10, 1);
    h.FloatTo(20, 1);
    first.Kill();
    Step(0.1f);  // frees the first record for reuse
    h.FloatTo(-20, 1);
    Step(0.5f);
    // The older tween writes 12; the newer one then begins from 12 and is halfway to -20.
    EXPECT_FLOAT_EQ(h.value, -4) << "the newest tween writes last";
    EXPECT_EQ(world.Tweens().PoolSize(), 2u);
}

TEST_F(TweenTest, ScaleFadeAndAnchoredPositionReachHalfwayAndTheirEnds) {
    Transform& t = obj.transform();
    t.SetLocalScale(Vector3(1));
    SceneObject& ui = world.CreateObject("ui");
    RectTransform& rect = ui.AddComponent<RectTransform>();
    Image& image = ui.AddComponent<Image>();
    RectTransform& strip = world.CreateObject("strip").AddComponent<RectTransform>();
    rect.anchoredPosition = {10, 20};
    strip.anchoredPosition = {5, -100};
    Tween::Scale(t, Vector3(3, 1, 2), 1).SetEase(Ease::Linear);
    Tween::Fade(image, 0.2f, 1).SetEase(Ease::Linear);
    Tween::AnchorPos(rect, {30, 0}, 1).SetEase(Ease::Linear);
    Tween::AnchorPosY(strip, 100, 1).SetEase(Ease::Linear);
    Step(0.5f);
    // Halfway for each part on its own: x from 1 to 3 is 2, y stays at 1, z from 1 to 2 is 1.5.
    EXPECT_TRUE(math::ApproxEqual(t.LocalScale(), Vector3(2, 1, 1.5f)));
    EXPECT_FLOAT_EQ(image.color.a, 0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 20);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 10);
    strip.anchoredPosition.x = 7;  // x is not the tween's
    Step(0.5f);
    EXPECT_EQ(t.LocalScale(), Vector3(3, 1, 2));
    EXPECT_EQ(image.color.a, 0.2f);
    EXPECT_EQ(image.color.r, 1) << "only the alpha fades";
    EXPECT_EQ(rect.anchoredPosition, Vector2(30, 0));
    EXPECT_EQ(strip.anchoredPosition, Vector2(7, 100));
}

// The card's refusal shake: 20 degrees about z, vibrato 50, randomness 150, fading out.
TEST_F(TweenTest, RotationShakeSwingsWithinItsStrengthFadesAndRestartsFromItsRest) {
    // A fixed seed gives the same swings on each run of the test, so the limits below cannot fail
    // by chance.
    Random::Seed(7);
    Transform& t = obj.transform();
    t.SetLocalRotation(math::Euler(0, 0, 30));
    const Quaternion rest = t.LocalRotation();
    TweenHandle shake =
        Tween::ShakeRotation(t, 0.5f, Vector3(0, 0, 20), 50, 150, true).Pause().SetAutoKill(false);
    Step(1.0f / 60, 10);
    EXPECT_EQ(t.LocalRotation(), rest) << "paused";

    auto run = [&] {
        std::vector<float> angles;  // degrees about z relative to the rest
        shake.Restart();
        for (int i = 0; i < 30; ++i) {
            Step(1.0f / 60);
            // The turn away from the rest pose, seen in the rest pose's own axes. With x and y at
            // zero it is purely about z, and 2 * atan2(z, w) gives its signed angle.
            Quaternion off = glm::inverse(rest) * t.LocalRotation();
            EXPECT_NEAR(off.x, 0, 1e-5);
            EXPECT_NEAR(off.y, 0, 1e-5);
            angles.push_back(glm::degrees(2 * std::atan2(off.z, off.w)));
        }
        return angles;
    };
    std::vector<float> angles = run();
    float early = 0, late = 0;  // largest swings of the first and the last third
    for (size_t i = 0; i < angles.size(); ++i) {
        EXPECT_LE(std::fabs(angles[i]), 20.001f);
        if (i < 10) early = std::max(early, std::fabs(angles[i]));
        if (i >= 20) late = std::max(late, std::fabs(angles[i]));
    }
    // Also guards the next check: a shake that hardly moved could pass as faded out.
    EXPECT_GT(early, 10);
    EXPECT_LT(late, early * 0.5f) << "fades out";
    EXPECT_TRUE(math::ApproxEqual(Vector3(glm::eulerAngles(t.LocalRotation())), Vector3(glm::eulerAngles(rest))));
    EXPECT_TRUE(shake.IsActive());

    // Idle frames after completion must not shift the rest pose that the second run returns to.
    Step(1.0f / 60, 10);
    // Random is not seeded again here, so equal angles show that a restart replays the swings
    // already chosen and draws no new ones.
    std::vector<float> again = run();  // a second refusal: the same shake from the same rest
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(again[i], angles[i], 1e-3);
}

TEST(TweenWorldTest, EachWorldStepsOnlyItsOwnTweens) {
    // Held by pointer so that it can be destroyed while the handle t is still in use.
    auto first = std::make_unique<World>();
    Holder& a = first->CreateObject("a").AddComponent<Holder>();
    TweenHandle t = a.FloatTo(1, 1);
    World second;
    Holder& b = second.CreateObject("b").AddComponent<Holder>();
    b.FloatTo(1, 1);
    second.Step(0.5f);
    EXPECT_EQ(a.value, 0);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    first.reset();
    EXPECT_FALSE(t.IsActive()) << "a handle outliving its world does nothing";
    t.Kill();
}

}  // namespace
