/*
 * Checks how an ObjectPool makes instances ahead of use, reuses them, grows on a miss and matches
 * types, and how pooled sound players return to it. Build loads a world with one pool, and the
 * tests then take, activate and free instances. Being active marks an instance as in use: a plain
 * take hands it out inactive, so the caller must activate it before the next take, while a placed
 * take activates it itself. The sound tests go through StaticSettings::PlayAudio, which gets its
 * player from the pool in the shared Deps, and step frames until the player deactivates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/Deps.h"
#include "game/core/ObjectPool.h"
#include "game/core/StaticSettings.h"
#include "support/TestSupport.h"

using namespace game;
using engine::LogLevel;
using testing_support::StepFrames;

namespace {

// Counts the pool's callbacks, so a test can tell an instance that was only prewarmed
// (instantiated 1, taken 0) from one that was handed out.
class Puff : public Pooled {
public:
    void OnInstantiated(ObjectPool&) override { ++instantiated; }
    void OnCreate() override { ++creations; }
    void OnTakeFromPool() override {
        ++taken;
        activeAtTake = object().ActiveSelf();
    }
    // Freeing is no more than deactivating: the object keeps its parent and pose until the next
    // take.
    void BackToPool() override { object().SetActive(false); }
    int instantiated = 0, taken = 0;
    bool activeAtTake = false;
    // BigPuff shares this counter and it lasts from test to test, so set it to zero before
    // counting.
    static inline int creations = 0;  // over every instance
};
// Passes a dynamic_cast to Puff, which lets the tests show that the pool goes by the exact type.
class BigPuff : public Puff {};

class ObjectPoolTest : public ::testing::Test {
protected:
    template <class T>
    static engine::TemplateRef Template(const char* name) {
        return engine::MakeTemplate(name, [](engine::SceneObject& root) { root.AddComponent<T>(); });
    }
    static engine::TemplateRef SoundTemplate() {
        return engine::MakeTemplate("Sound", [](engine::SceneObject& root) {
            auto& s = root.AddComponent<engine::AudioSource>();
            root.AddComponent<AudioSourcePlayer>().source = &s;
        });
    }
    // The builder captures locals and parameters by reference, so it has to run before Build
    // returns; LoadSceneNow runs it at once.
    ObjectPool& Build(int startAmount, std::vector<engine::TemplateRef> templates) {
        ObjectPool* made = nullptr;
        world.SetSceneBuilder([&](engine::World& w) {
            auto& pool = w.CreateObject("Pool").AddComponent<ObjectPool>();
            pool.deps = deps;
            pool.startAmount = startAmount;
            pool.templates = templates;
            made = &pool;
        });
        world.LoadSceneNow();
        return *made;
    }

    std::shared_ptr<Deps> deps = std::make_shared<Deps>();
    engine::World world;
};

TEST_F(ObjectPoolTest, PrewarmsWithoutTakingAndGrowsByOnePerMiss) {
    ObjectPool& pool = Build(2, {Template<Puff>("Puff"), SoundTemplate()});
    EXPECT_EQ(deps->objectPool.get(), &pool);
    // Two instances for each of the two templates.
    ASSERT_EQ(pool.Instances().size(), 4u);
    for (auto& r : pool.Instances()) {
        EXPECT_FALSE(r->object().ActiveSelf());
        EXPECT_EQ(r->object().Parent(), &pool.object());
    }
    // The cast relies on the Puff template coming first in the list given to Build.
    auto* first = static_cast<Puff*>(pool.Instances()[0].get());
    EXPECT_EQ(first->instantiated, 1);
    EXPECT_EQ(first->taken, 0);

    std::vector<Puff*> inUse;
    // Two Puffs are prewarmed, so the first two takes reuse them and the third misses and makes
    // one, bringing the total from 4 to 5. The idle sound players do not help, being of another
    // type.
    for (int i = 0; i < 3; ++i) {
        Puff* p = pool.GetFromPool<Puff>();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->object().ActiveSelf());  // handed out inactive
        EXPECT_EQ(p->taken, 1);
        // Without this the instance would still count as free and the next take would return it
        // again.
        p->object().SetActive(true);
        inUse.push_back(p);
    }
    EXPECT_EQ(pool.Instances().size(), 5u);
    EXPECT_EQ(inUse[2]->instantiated, 1);
    // A prewarmed instance is handed out inactive; one made at a miss is handed out before
    // it is deactivated.
    EXPECT_FALSE(inUse[0]->activeAtTake);
    EXPECT_TRUE(inUse[2]->activeAtTake);
    EXPECT_EQ(inUse[2]->object().Parent(), &pool.object());

    // Once all are free, takes reuse them in the order of making.
    for (Puff* p : inUse) p->BackToPool();
    std::vector<Puff*> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(pool.GetFromPool<Puff>());
        again.back()->object().SetActive(true);
    }
    // Compares pointers in order, so the same three objects must come back in the same sequence.
    EXPECT_EQ(again, inUse);
    EXPECT_EQ(pool.Instances().size(), 5u);
}

TEST_F(ObjectPoolTest, WithoutPrewarmAMissMakesOnlyTheInstanceAskedFor) {
    ObjectPool& pool = Build(0, {Template<Puff>("Puff"), Template<BigPuff>("BigPuff")});
    EXPECT_TRUE(pool.Instances().empty());
    // Reset after Build, so that only what the takes below create is counted.
    Puff::creations = 0;
    engine::Log::Capture log;
    // BigPuff is the second template, so the pool has to get past Puff's to find it.
    BigPuff* big = pool.GetFromPool<BigPuff>();
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(pool.Instances().size(), 1u);
    EXPECT_EQ(pool.Instances()[0].get(), big);
    EXPECT_EQ(big->instantiated, 1);
    EXPECT_EQ(big->taken, 1);
    EXPECT_EQ(pool.GetFromPool<AudioSourcePlayer>(), nullptr);
    EXPECT_EQ(pool.Instances().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "No AudioSourcePlayer in pool. Return null"), 1);
    // The one line is the error above, so the successful take logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    // Learning the other template's kind brought no instance of it to life.
    EXPECT_EQ(Puff::creations, 1);
}

// A reserve makes instances of exactly that kind, counting those in use, as prewarming does;
// a kind without a template logs an error and makes nothing.
TEST_F(ObjectPoolTest, AReserveMakesTheKindUpToItsCountLikeThePrewarm) {
    ObjectPool& pool = Build(1, {Template<Puff>("Puff"), Template<BigPuff>("BigPuff")});
    Puff* inUse = pool.GetFromPool<Puff>();
    ASSERT_NE(inUse, nullptr);
    inUse->object().SetActive(true);
    // One Puff exists and is in use, so reaching 3 takes two more. With the prewarmed BigPuff that
    // makes 4 instances, the new ones at indexes 2 and 3.
    pool.Reserve<Puff>(3);
    ASSERT_EQ(pool.Instances().size(), 4u);
    for (size_t i = 2; i < 4; ++i) {
        auto* p = dynamic_cast<Puff*>(pool.Instances()[i].get());
        ASSERT_NE(p, nullptr);
        // The dynamic_cast alone would also accept a BigPuff.
        EXPECT_EQ(typeid(*p), typeid(Puff));
        EXPECT_FALSE(p->object().ActiveSelf());
        EXPECT_EQ(p->instantiated, 1);
        EXPECT_EQ(p->taken, 0);
    }
    // Three Puffs and one BigPuff already exist, so neither call adds any, and the surplus Puff
    // stays.
    pool.Reserve<Puff>(2);
    pool.Reserve<BigPuff>(1);
    EXPECT_EQ(pool.Instances().size(), 4u);

    engine::Log::Capture log;
    pool.Reserve<AudioSourcePlayer>(2);
    EXPECT_EQ(pool.Instances().size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error, "No AudioSourcePlayer in pool to reserve"), 1);
}

// The pool judges by whether an instance is active in the hierarchy, not by its own flag: here
// ActiveSelf is true, yet the inactive holder makes it free to take.
TEST_F(ObjectPoolTest, AnActiveInstanceUnderAnInactiveParentIsFree) {
    ObjectPool& pool = Build(1, {Template<Puff>("Puff")});
    Puff* p = pool.GetFromPool<Puff>(engine::Vector3(1, 2, 3), engine::Quaternion(0, 0, 0, 0), nullptr);
    ASSERT_NE(p, nullptr);
    auto& holder = world.CreateObject("Holder");
    p->transform().SetParent(&holder.transform(), true);
    holder.SetActive(false);
    EXPECT_TRUE(p->object().ActiveSelf());
    EXPECT_EQ(pool.GetFromPool<Puff>(), p);
    EXPECT_EQ(pool.Instances().size(), 1u);
}

TEST_F(ObjectPoolTest, TypesMustMatchExactly) {
    ObjectPool& pool = Build(1, {Template<BigPuff>("BigPuff")});
    engine::Log::Capture log;
    EXPECT_EQ(pool.GetFromPool<Puff>(), nullptr);  // a subclass does not serve its base
    // The placed take fails like the plain one, with null and an error naming the type.
    EXPECT_EQ(pool.GetFromPool<AudioSourcePlayer>(engine::Vector3(0), engine::Quaternion(0, 0, 0, 0), nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "No Puff in pool. Return null"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "No AudioSourcePlayer in pool. Return null"), 1);
    EXPECT_EQ(pool.Instances().size(), 1u);
    EXPECT_NE(pool.GetFromPool<BigPuff>(), nullptr);
}

TEST_F(ObjectPoolTest, PlacedTakeSetsTheWorldPoseAndOptionallyTheParent) {
    ObjectPool& pool = Build(2, {Template<Puff>("Puff")});
    auto& parent = world.CreateObject("Parent");
    // Moved and turned, so a pose wrongly applied as local to this parent would show in the checks
    // below.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(engine::math::Euler(0, 90, 0));

    // The all-zero quaternion is no valid rotation; the take is expected to turn it into the
    // identity, with w at 1.
    Puff* loose = pool.GetFromPool<Puff>(engine::Vector3(1, 2, 3), engine::Quaternion(0, 0, 0, 0), nullptr);
    EXPECT_TRUE(loose->object().ActiveSelf());
    EXPECT_EQ(loose->object().Parent(), &pool.object());
    EXPECT_TRUE(engine::math::ApproxEqual(loose->transform().Position(), {1, 2, 3}));
    EXPECT_NEAR(loose->transform().Rotation().w, 1.0f, 1e-6f);

    Puff* held = pool.GetFromPool<Puff>(engine::Vector3(4, 5, 6), engine::Quaternion(0, 0, 0, 0), &parent.transform());
    EXPECT_EQ(held->object().Parent(), &parent);
    EXPECT_TRUE(engine::math::ApproxEqual(held->transform().Position(), {4, 5, 6}));
    // A quaternion and its negative are the same rotation, so w may be 1 or -1.
    EXPECT_NEAR(std::abs(held->transform().Rotation().w), 1.0f, 1e-5f);

    // Freed where it lies, then taken again with no parent: it stays under that parent.
    held->BackToPool();
    // The loose Puff is still active, which leaves the freed one as the only candidate.
    Puff* again = pool.GetFromPool<Puff>(engine::Vector3(7, 0, 1), engine::Quaternion(0, 0, 0, 0), nullptr);
    EXPECT_EQ(again, held);
    EXPECT_EQ(again->object().Parent(), &parent);
    EXPECT_TRUE(engine::math::ApproxEqual(again->transform().Position(), {7, 0, 1}));
}

// Starts with a single prewarmed player, so a second sound at the same time forces the pool to
// grow.
class PooledSoundTest : public ObjectPoolTest {
protected:
    void SetUp() override {
        pool = &Build(1, {SoundTemplate()});
        point = &world.CreateObject("Point");
        point->transform().SetPosition({3, 0, 3});
    }
    ObjectPool* pool = nullptr;
    engine::SceneObject* point = nullptr;
};

TEST_F(PooledSoundTest, ASoundPlaysAtThePointUnderThePoolAndReturnsWhenItEnds) {
    AudioFileData entry{engine::MakeToneClip("t", 0.05f, 400, 400), 0.4f, false};
    AudioSourcePlayer* a = StaticSettings::PlayAudio(point->transform(), *deps, entry);
    // The first player is already active, so this call misses and makes the second of the two
    // instances counted at the end.
    AudioSourcePlayer* b = StaticSettings::PlayAudio(point->transform(), *deps, entry);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // two sounds in one frame use two players
    EXPECT_EQ(a->object().Parent(), &pool->object());
    EXPECT_TRUE(engine::math::ApproxEqual(a->transform().Position(), {3, 0, 3}));
    EXPECT_FLOAT_EQ(a->source->Volume(), 0.4f);
    EXPECT_TRUE(a->source->IsPlaying());

    StepFrames(world, 1);
    EXPECT_TRUE(a->object().ActiveSelf());
    // Five frames in all, by which time the clip has ended and both players have deactivated
    // themselves.
    StepFrames(world, 4);
    EXPECT_FALSE(a->object().ActiveSelf());
    EXPECT_FALSE(b->object().ActiveSelf());
    EXPECT_EQ(pool->Instances().size(), 2u);
}

// With no clip there is nothing to wait for, so one frame is enough to free the player.
TEST_F(PooledSoundTest, AnEntryWithNoClipReturnsAtTheFirstAfterFrameStep) {
    AudioSourcePlayer* a = StaticSettings::PlayAudio(point->transform(), *deps, AudioFileData{});
    ASSERT_NE(a, nullptr);
    StepFrames(world, 1);
    EXPECT_FALSE(a->object().ActiveSelf());
    EXPECT_EQ(a->object().Parent(), &pool->object());
}

TEST_F(PooledSoundTest, ALoopFadesOutAndReturnsAndTheNextTakeStopsFading) {
    AudioFileData loop{engine::MakeToneClip("l", 0.05f, 300, 300), 0.5f, true};
    AudioSourcePlayer* a = StaticSettings::PlayAudio(point->transform(), *deps, loop);
    // Twice the frames after which the unlooped sound above had returned.
    StepFrames(world, 10);
    EXPECT_TRUE(a->object().ActiveSelf());  // a loop never ends by itself
    a->FadingEnable(false, 6.0f);           // 0.5 volume at 6/s: about 5 frames
    // At about 0.1 of volume a frame, some 0.2 is left after three frames, so the player is still
    // active; three more take it past zero.
    StepFrames(world, 3);
    EXPECT_TRUE(a->object().ActiveSelf());
    EXPECT_LT(a->source->Volume(), 0.5f);
    StepFrames(world, 3);
    EXPECT_FALSE(a->object().ActiveSelf());

    // The player was left faded out, so the new take has to switch fading off and restore the
    // entry's volume of 0.5.
    AudioSourcePlayer* again = StaticSettings::PlayAudio(point->transform(), *deps, loop);
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->fadingEnabled);
    EXPECT_FLOAT_EQ(again->source->Volume(), 0.5f);
}

// Uses its own world and an empty Deps; callers of PlayAudio must be ready for null.
TEST(PlayAudioTest, WithNoPoolNothingPlays) {
    engine::World world;
    Deps deps;
    auto& point = world.CreateObject("Point");
    EXPECT_EQ(StaticSettings::PlayAudio(point.transform(), deps, AudioFileData{}), nullptr);
}

}  // namespace
