#include "BattleFixture.h"

#include <vector>

#include "engine/particles/TrailRenderer.h"
#include "game/battle/Bullet.h"
#include "game/battle/Hammer.h"
#include "game/battle/Melee.h"
#include "game/battle/Rifle.h"
#include "game/battle/Sword.h"
#include "game/battle/UnitAnimationEvents.h"
#include "game/core/ObjectPool.h"

namespace battle_test {
namespace {

// The fight steps (1-based) on which the target lost health, out of `steps` calls.
template <class W>
std::vector<int> HitSteps(W& weapon, game::BaseFighter& holder, int steps) {
    std::vector<int> hits;
    for (int i = 1; i <= steps; ++i) {
        game::BaseFighter* target = holder.target();
        const float before = target ? target->health() : 0;
        weapon.UpdateOnFight(target);
        if (target && target->health() < before) hits.push_back(i);
    }
    return hits;
}

// One hit per second of fight steps; the timer carries over to the next target. A sword hits
// whether or not a hand has taken it.
TEST_F(BattleTest, MeleeWeaponsHitOncePerSecondAcrossTargets) {
    auto& p = Player({0, 0, 0});
    auto& sword = MakeWeapon<game::Sword>(Weapon(WeaponType::sword, 20));
    for (game::BaseWeapon* w : {static_cast<game::BaseWeapon*>(p.melee()), static_cast<game::BaseWeapon*>(&sword)}) {
        SCOPED_TRACE(game::Name(w->settings()->type));
        w->OnUserTake(&p);
        auto& first = Enemy({0, 0, 1});
        auto& second = Enemy({0, 0, 2});
        p.SetTarget(&first);
        EXPECT_EQ(HitSteps(*w, p, 6), std::vector<int>{4});
        p.Kill();  // the pairing ends two steps into the next second
        p.SetTarget(&second);
        EXPECT_EQ(HitSteps(*w, p, 2), std::vector<int>{2});
        EXPECT_EQ(second.health(), 100 - w->settings()->damagePerSecond);
    }
}

TEST_F(BattleTest, TheFlagsChooseTheDamageOfAHit) {
    struct Case {
        bool ranged, meleeMult;
        float damage;
    };
    auto& p = Player({0, 0, 0}, 100, Weapon(WeaponType::melee, 12));
    for (const Case c : {Case{true, true, 9}, Case{false, true, 12 * 1.5f}, Case{false, false, 20}}) {
        auto s = Weapon(WeaponType::hammer, 20);
        s->isRanged = c.ranged;
        s->isMeleeMult = c.meleeMult;
        s->meleeMult = 1.5f;
        s->damagePerShot = 9;
        auto& w = MakeWeapon<game::Hammer>(s);
        w.OnUserTake(&p);
        EXPECT_FLOAT_EQ(w.GetDamage(), c.damage);
    }
}

// A rifle fires only once a hand holds it, at the first step its timer has run out, then
// every fireRate; after the last shot of a magazine it waits reloadTime and fires again in
// the step the reload ends. Without a pool the shots still land.
TEST_F(BattleTest, RifleFiresInHandOnItsMagazineAndReload) {
    struct Case {
        int shotsAmount;
        std::vector<int> shots;
    };
    for (const Case& c : {Case{2, {1, 3, 7, 9}}, Case{1, {1, 5, 9}}}) {
        SCOPED_TRACE(c.shotsAmount);
        auto s = Weapon(WeaponType::rifle, 0, 6);
        s->isRanged = true;
        s->damagePerShot = 1;
        s->shotsAmount = c.shotsAmount;
        s->fireRate = 0.5f;
        s->reloadTime = 1.0f;
        auto& rifle = MakeWeapon<game::Rifle>(s);
        auto& p = Player({0, 0, 0});
        auto& e = Enemy({0, 0, 5});
        p.SetTarget(&e);
        p.SetWeapon(&rifle);
        EXPECT_TRUE(HitSteps(rifle, p, 3).empty()) << "not in hand yet";
        Start();
        Step();  // the hand takes it
        ASSERT_TRUE(rifle.IsTaken());
        EXPECT_EQ(HitSteps(rifle, p, 10), c.shots);
    }
}

class TracerTest : public BattleTest {
public:
    game::ObjectPool* pool = nullptr;

    TracerTest() {
        engine::SceneObject& o = world.CreateObject("ObjectPool");
        engine::World::Batch batch(world);
        pool = &o.AddComponent<game::ObjectPool>();
        pool->deps = deps;
        pool->templates = {engine::MakeTemplate("Bullet", [](engine::SceneObject& root) {
            auto& trail = root.AddComponent<engine::TrailRenderer>();
            root.AddComponent<game::Bullet>().rend = &trail;
        })};
    }
};

// A shot sends a tracer from the muzzle; it flies at its speed and goes back to the pool
// within 0.1 of its target, or after more than 5 s.
TEST_F(TracerTest, ATracerFliesAtMuzzleHeightUntilItArrivesOrExpires) {
    auto s = Weapon(WeaponType::rifle, 0, 6);
    s->isRanged = true;
    s->shotsAmount = 5;
    auto& rifle = MakeWeapon<game::Rifle>(s);
    engine::SceneObject& muzzle = world.CreateObject("Muzzle");
    muzzle.transform().SetPosition({0, 1, 0});
    rifle.shootPoint = &muzzle.transform();
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 1, 4});
    p.SetTarget(&e);
    rifle.OnUserTake(&p);
    rifle.Shoot(&e);
    game::Bullet* b = pool->Instances().empty() ? nullptr : dynamic_cast<game::Bullet*>(pool->Instances()[0].get());
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->object().ActiveSelf());
    EXPECT_EQ(b->target(), &e.transform());
    b->bulletSpeed = 4;
    Step(3);
    EXPECT_TRUE(engine::math::ApproxEqual(b->transform().Position(), {0, 1, 3}));
    EXPECT_TRUE(b->object().ActiveSelf());
    Step();
    EXPECT_FALSE(b->object().ActiveSelf()) << "arrived";

    rifle.Shoot(&e);
    ASSERT_TRUE(b->object().ActiveSelf()) << "the same tracer again";
    EXPECT_EQ(b->LiveTimer(), 0);
    b->bulletSpeed = 0;
    Step(20);
    EXPECT_TRUE(b->object().ActiveSelf()) << "5 s exactly";
    Step();
    EXPECT_FALSE(b->object().ActiveSelf());
}

// The blow hits the holder's target wherever it stands and any other opponent within the
// radius of the head, the edge included; only the target's death pays the holder.
TEST_F(BattleTest, HammerBlowHitsTheTargetAndOpponentsWithinReach) {
    auto& p = Player({0, 0, 0});
    engine::SceneObject& eventsObject = world.CreateObject("Model", &p.object());
    auto& events = eventsObject.AddComponent<game::UnitAnimationEvents>();
    events.fighter = &p;
    auto& target = Enemy({0, 0, 6}, 30);
    auto& edge = Enemy({2, 0, 0}, 30);
    auto& beyond = Enemy({0, 0, -2.01f}, 30);

    events.OnAnimationEvent("OnHammerDown");  // bare hands: no blow
    EXPECT_EQ(target.health() + edge.health() + beyond.health(), 90);

    auto& hammer = MakeWeapon<game::Hammer>(Weapon(WeaponType::hammer, 30));
    hammer.settings()->damageRadius = 2;
    engine::SceneObject& tip = world.CreateObject("Tip");
    hammer.hammerTip = &tip.transform();
    p.SetWeapon(&hammer);
    p.SetTarget(&target);
    events.OnAnimationEvent("OnHammerDown");
    EXPECT_EQ(target.state(), FighterState::dead);
    EXPECT_EQ(edge.state(), FighterState::dead);
    EXPECT_EQ(beyond.health(), 30);
    EXPECT_EQ(deps->killedThisRound, 1) << "only the target's death is paid";
    EXPECT_EQ(p.target(), nullptr);

    // Without a target only the opponents within reach are hit.
    beyond.transform().SetPosition({0, 0, 1});
    events.OnHammerDown();
    EXPECT_EQ(beyond.state(), FighterState::dead);
    EXPECT_EQ(deps->killedThisRound, 1);
}

}  // namespace
}  // namespace battle_test
