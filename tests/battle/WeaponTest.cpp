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
    auto& tough = Enemy({1, 0, 0}, 60);  // between two killed in the list: hit once, not skipped
    auto& edge = Enemy({2, 0, 0}, 30);
    auto& beyond = Enemy({0, 0, -2.01f}, 30);

    events.OnAnimationEvent("OnHammerDown");  // bare hands: no blow
    EXPECT_EQ(target.health() + edge.health() + tough.health() + beyond.health(), 150);

    auto& hammer = MakeWeapon<game::Hammer>(Weapon(WeaponType::hammer, 30));
    hammer.settings()->damageRadius = 2;
    engine::SceneObject& tip = world.CreateObject("Tip");
    hammer.hammerTip = &tip.transform();
    p.SetWeapon(&hammer);
    p.SetTarget(&target);
    events.OnAnimationEvent("OnHammerDown");
    EXPECT_EQ(target.state(), FighterState::dead);
    EXPECT_EQ(edge.state(), FighterState::dead);
    EXPECT_EQ(tough.health(), 30);
    EXPECT_EQ(beyond.health(), 30);
    EXPECT_EQ(deps->killedThisRound, 1) << "only the target's death is paid";
    EXPECT_EQ(p.target(), nullptr);

    // Without a target only the opponents within reach are hit.
    beyond.transform().SetPosition({0, 0, 1});
    events.OnHammerDown();
    EXPECT_EQ(tough.state(), FighterState::dead);
    EXPECT_EQ(beyond.state(), FighterState::dead);
    EXPECT_EQ(deps->killedThisRound, 1);
}

// A fighter killed mid-attack is final: however its weapon would strike afterwards (its own
// physics steps, a fight step that comes anyway, a shot, the hammer's animation event and its
// blow around the head), nobody is hurt and no reward is paid; so too with a weapon handed to
// it after its death, as a group's copies are.
TEST_F(BattleTest, ADeadHoldersWeaponNeverStrikes) {
    auto arm = [&](WeaponType type) -> game::BaseWeapon* {
        auto s = Weapon(type, 100);
        switch (type) {
            case WeaponType::sword: return &MakeWeapon<game::Sword>(s);
            case WeaponType::rifle:
                s->isRanged = true;
                s->damagePerShot = 100;
                s->shotsAmount = 5;
                s->fireRate = 0.5f;
                return &MakeWeapon<game::Rifle>(s);
            case WeaponType::hammer:
                s->damageRadius = 1000;  // wherever the dropped hammer falls
                return &MakeWeapon<game::Hammer>(s);
            default: return nullptr;  // the bare hands
        }
    };
    Fight();
    float x = 0;
    for (WeaponType type : {WeaponType::melee, WeaponType::sword, WeaponType::rifle, WeaponType::hammer}) {
        SCOPED_TRACE(game::Name(type));
        x += 10;  // each case stands apart
        auto& p = Player({x, 0, 0}, 100, Weapon(WeaponType::melee, 100));
        auto& events = world.CreateObject("Model", &p.object()).AddComponent<game::UnitAnimationEvents>();
        events.fighter = &p;
        // Two hits kill either of them: one may land while the holder lives.
        auto& target = Enemy({x, 0, 1}, 150);
        auto& bystander = Enemy({x + 1, 0, 0}, 150);
        p.SetWeapon(arm(type));
        p.SetTarget(&target);
        target.SetTarget(&p);
        p.SetFormationPosition({0, 0, 0});
        Start();
        Step(2);  // fighting, the weapon in hand, the hit timer half run
        ASSERT_EQ(p.state(), FighterState::fight);
        ASSERT_EQ(p.currentWeapon()->settings()->type, type);

        p.TakeDamage(1000);
        const float targetHealth = target.health();
        const int energy = deps->save->energy;
        for (bool rearmed : {false, true}) {
            SCOPED_TRACE(rearmed ? "armed after its death" : "killed mid-attack");
            if (rearmed) {
                p.SetWeapon(arm(type));
                Step();
            }
            game::BaseWeapon& w = *p.currentWeapon();
            Step(8);
            for (int i = 0; i < 8; ++i) w.UpdateOnFight(&target);
            if (auto* rifle = dynamic_cast<game::Rifle*>(&w)) rifle->Shoot(&target);
            events.OnAnimationEvent("OnHammerDown");
            events.OnAnimationEvent("OnHammerDown");
            EXPECT_EQ(target.health(), targetHealth);
            EXPECT_EQ(bystander.health(), 150);
            EXPECT_EQ(deps->killedThisRound, 0);
            EXPECT_EQ(deps->save->energy, energy);
        }
    }
}

}  // namespace
}  // namespace battle_test
