#include "BattleFixture.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/battle/EnemyTrigger.h"
#include "game/battle/LevelController.h"
#include "game/battle/Melee.h"
#include "game/battle/Sword.h"
#include "game/board/WeaponMergeable.h"

namespace battle_test {
namespace {

using game::StaticSettings;

// An enemy paired with a target at distance D stops strictly at its weapon's reach: at the
// reach it fights at once (no run trigger); beyond it runs a full step towards the target,
// not clamped to what is left.
TEST_F(BattleTest, StopDistanceIsStrictAndTheStepIsNotClamped) {
    struct Case {
        float distance;
        FighterState state;
        float movedZ;
    };
    for (const Case c : {Case{1.0f, FighterState::fight, 0}, Case{1.2f, FighterState::run, 0.5f}}) {
        SCOPED_TRACE(c.distance);
        auto& e = Enemy({0, 0, 0});
        auto& p = Player({0, 0, c.distance});
        e.SetTarget(&p);
        Start();
        Step();
        EXPECT_EQ(e.state(), c.state);
        EXPECT_FLOAT_EQ(e.transform().Position().z, c.movedZ);
        EXPECT_EQ(Triggers(e, StaticSettings::run), c.state == FighterState::run ? 1 : 0);
        EXPECT_EQ(Triggers(e, StaticSettings::fightAttack), c.state == FighterState::fight ? 1 : 0);
        world.Destroy(&e.object());
        world.Destroy(&p.object());
        deps->players.clear();
        deps->enemies.clear();
    }
}

// Running turns towards the goal by the turn rate each step; a fighter that stands (on its
// slot, or with a slot whose distance is not a number) neither moves nor turns.
TEST_F(BattleTest, RunningFightersTurnAndStandingOnesNever) {
    auto& runner = Player({0, 0, 0});
    runner.settings()->rotateLerpSpeed = 2;  // half the way per quarter-second step
    runner.SetFormationPosition({5, 0, 0});
    const auto turned = engine::math::Euler(0, 30, 0);
    auto& onSlot = Player({3, 0, 3});
    onSlot.transform().SetRotation(turned);
    onSlot.SetFormationPosition({3, 0, 3});
    auto& lost = Player({-3, 0, 3});
    lost.transform().SetRotation(turned);
    lost.SetFormationPosition(Vector3(std::numeric_limits<float>::quiet_NaN()));
    Start();
    Step();
    EXPECT_EQ(runner.state(), FighterState::run);
    Vector3 fwd = runner.transform().Forward();
    EXPECT_NEAR(fwd.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(fwd.z, std::sqrt(0.5f), 1e-4f);
    Step(3);
    for (game::PlayerFighter* f : {&onSlot, &lost}) {
        EXPECT_EQ(f->state(), FighterState::idle);
        EXPECT_TRUE(engine::math::ApproxEqual(f->transform().Position(), f == &onSlot ? Vector3(3, 0, 3) : Vector3(-3, 0, 3)));
        EXPECT_NEAR(std::fabs(glm::dot(f->transform().Rotation(), turned)), 1.0f, 1e-6f);
        EXPECT_EQ(Triggers(*f, StaticSettings::run), 0);
    }
}

TEST_F(BattleTest, ContactsPairOnlyFreeLivingFightersInTheFightState) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1});
    p.OnContactBegin(*e.baseCol);
    EXPECT_EQ(p.target(), nullptr) << "merge phase";

    Fight();
    auto& taken = Enemy({0, 0, 2});
    auto& other = Player({0, 0, 3});
    taken.SetTarget(&other);
    p.OnContactStay(*taken.baseCol);
    EXPECT_EQ(p.target(), nullptr) << "enemy already has a target";
    auto& dead = Enemy({0, 0, 4});
    dead.TakeDamage(1000);
    p.OnContactBegin(*dead.baseCol);
    EXPECT_EQ(p.target(), nullptr) << "dead enemy";

    p.OnContactStay(*e.baseCol);
    EXPECT_EQ(p.target(), &e);
    EXPECT_EQ(e.target(), &p);
}

// Nothing tests a pairing fighter's own state, so a dead player fighter whose target is gone
// still takes a free enemy, through the pairing collider it keeps. A dead enemy's goes off:
// no one can pair with it any more.
TEST_F(BattleTest, TheDeadPlayerStillPairsAndTheDeadEnemyLeavesPairing) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1});
    Fight();
    p.TakeDamage(1000);
    e.TakeDamage(1000);
    EXPECT_TRUE(p.baseCol->Enabled());
    EXPECT_FALSE(e.baseCol->Enabled());

    auto& free = Enemy({0, 0, 2});
    p.OnContactBegin(*free.baseCol);
    EXPECT_EQ(p.target(), &free);
    EXPECT_EQ(free.target(), &p);
    EXPECT_TRUE(free.baseCol->Enabled());
}

// The trigger volume offers each contact to the enemies in list order: the first one
// without a target takes the fighter, wherever it stands.
TEST_F(BattleTest, TriggerVolumeGivesTheFighterToTheFirstFreeEnemy) {
    engine::SceneObject& lo = world.CreateObject("Level");
    auto& level = lo.AddComponent<game::LevelController>();
    level.deps = deps;
    engine::SceneObject& vo = world.CreateObject("EnemyTrigger");
    auto& volume = vo.AddComponent<game::EnemyTrigger>();
    volume.level = &level;
    auto& busy = Enemy({0, 0, 0});
    busy.SetTarget(&Player({9, 0, 9}));
    auto& far = Enemy({50, 0, 50});
    auto& near = Enemy({0, 0, 1});
    auto& p = Player({0, 0, 2});
    auto& bare = vo.AddComponent<engine::SphereCollider>();

    volume.OnContactBegin(*p.baseCol);
    EXPECT_EQ(p.target(), nullptr) << "merge phase";
    Fight();
    volume.OnContactBegin(bare);  // no fighter on it
    volume.OnContactStay(*p.baseCol);
    EXPECT_EQ(p.target(), &far);
    EXPECT_EQ(far.target(), &p);
    EXPECT_EQ(near.target(), nullptr);
    EXPECT_NE(busy.target(), &p);
}

// The last enemy's death: it has left its list and the game end (won) is raised inside the
// kill dispatch, before the killer is paid; the killer's target is cleared only afterwards.
TEST_F(BattleTest, AKillingBlowEndsTheGameBeforeTheKillerIsPaid) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1}, 40);
    p.SetFormationPosition({0, 0, 0});
    Fight();
    p.OnContactBegin(*e.baseCol);
    const int energy = deps->save->energy;
    struct Seen {
        bool raised = false, won = false;
        size_t enemies = 99;
        int energy = 0, kills = -1;
        game::BaseFighter* target = nullptr;
    } seen;
    deps->onGameEnd.Add(engine::HandlerId::Tagged(this, 1), [&](bool won) {
        seen = {true, won, deps->enemies.size(), deps->save->energy, deps->killedThisRound, p.target()};
    });
    std::vector<game::BaseFighter*> killed;
    deps->onFighterKilled.Add(engine::HandlerId::Tagged(this, 2), [&](game::BaseFighter* f) { killed.push_back(f); });

    Start();
    Step(15);  // bare hands: 10 a second, one hit per four steps; 40 is exactly enough
    EXPECT_EQ(e.health(), 10);
    Step();
    ASSERT_TRUE(seen.raised);
    EXPECT_TRUE(seen.won);
    EXPECT_EQ(seen.enemies, 0u);
    EXPECT_EQ(seen.energy, energy);
    EXPECT_EQ(seen.kills, 0);
    EXPECT_EQ(seen.target, &e);
    EXPECT_EQ(killed, std::vector<game::BaseFighter*>{&e});
    EXPECT_EQ(e.health(), 0);
    EXPECT_EQ(deps->save->energy, energy + deps->energyData->energyPerKill);
    EXPECT_EQ(deps->killedThisRound, 1);
    EXPECT_EQ(p.target(), nullptr);
}

// A hit on a dead target changes nothing on it and raises no second death, but reports it
// dead, so the attacker's Kill runs and ends the pairing.
TEST_F(BattleTest, DamageToADeadFighterOnlyEndsThePairing) {
    auto& e = Enemy({0, 0, 0});
    auto& p = Player({0, 0, 1});
    e.TakeDamage(150);
    ASSERT_EQ(e.state(), FighterState::dead);
    p.SetTarget(&e);
    int deaths = 0;
    deps->onFighterKilled.Add(engine::HandlerId::Tagged(this, 1), [&](game::BaseFighter*) { ++deaths; });
    EXPECT_TRUE(e.TakeDamage(5));
    p.ApplyDamage(5);
    EXPECT_EQ(e.health(), -50);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p.target(), nullptr);
    EXPECT_EQ(deps->killedThisRound, 1);
}

// Death: dead ragdoll, outline off, off its list, the weapon let go at the hand's next step,
// the kill raised with the fighter; five frames later every listed body is pushed along
// (0, 2, -1) normalised with the impulse force.
TEST_F(BattleTest, DyingLetsGoAndPushesTheBodyFiveFramesLater) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1});
    p.SetTarget(&e);
    auto& sword = MakeWeapon<game::Sword>(Weapon(WeaponType::sword, 20));
    p.SetWeapon(&sword);
    Start();
    Step();
    ASSERT_TRUE(sword.IsTaken());
    p.outline->SetOuline(true);
    engine::SceneObject& limb = world.CreateObject("Limb");
    auto& body = limb.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    p.puppetForce->bodies = {&body};

    std::vector<game::BaseFighter*> killed;
    deps->onFighterKilled.Add(engine::HandlerId::Tagged(this, 1), [&](game::BaseFighter* f) { killed.push_back(f); });
    p.TakeDamage(100);
    EXPECT_EQ(p.state(), FighterState::dead);
    EXPECT_TRUE(p.puppet->IsDead());
    EXPECT_FALSE(p.outline->HasOutline());
    EXPECT_TRUE(deps->players.empty());
    EXPECT_EQ(killed, std::vector<game::BaseFighter*>{&p});
    EXPECT_EQ(p.target(), &e);
    EXPECT_TRUE(sword.IsTaken()) << "let go at the hand's next step";

    Step(4);
    EXPECT_FALSE(sword.IsTaken());
    EXPECT_FALSE(sword.cols().front()->IsTrigger());
    EXPECT_TRUE(sword.rb()->UseGravity());
    EXPECT_EQ(body.Velocity(), Vector3(0));
    Step();
    const Vector3 expected = glm::normalize(Vector3(0, 2, -1)) * 50.0f;
    EXPECT_NEAR(glm::distance(body.Velocity(), expected), 0, 1e-3f);
}

// Equipping while fighting restarts the attack with the new weapon; while idle it only swaps.
// A missing weapon is the bare hands; the ragdoll takes the weapon's own configuration, else
// the battle one.
TEST_F(BattleTest, SetWeaponRestartsTheAttackOnlyWhileFighting) {
    auto& e = Enemy({0, 0, 0});
    auto& p = Player({0, 0, 1});
    e.SetTarget(&p);
    auto& idle = Enemy({5, 0, 0});
    Start();
    Step();
    ASSERT_EQ(e.state(), FighterState::fight);

    auto own = std::make_shared<engine::HumanoidConfig>();
    for (game::EnemyFighter* f : {&e, &idle}) {
        auto& sword = MakeWeapon<game::Sword>(Weapon(WeaponType::sword, 20));
        sword.settings()->attackAnimSpeed = 1.5f;
        sword.customPuppet = own;
        const int runs = Triggers(*f, StaticSettings::run);
        f->SetWeapon(&sword);
        const bool fighting = f == &e;
        EXPECT_EQ(Triggers(*f, StaticSettings::run), runs + (fighting ? 1 : 0));
        EXPECT_EQ(Triggers(*f, StaticSettings::swordAttack), fighting ? 1 : 0);
        EXPECT_EQ(f->anim->anim->GetFloat(StaticSettings::attackAnimSpeed), 1.5f);
        EXPECT_EQ(f->puppet->Config(), own);
        EXPECT_EQ(sword.user(), f);
        EXPECT_EQ(f->propRoot->CurrentProp(), &sword);
    }
    e.SetWeapon(nullptr);
    EXPECT_EQ(e.currentWeapon().get(), e.melee());
    EXPECT_EQ(e.propRoot->CurrentProp(), nullptr);
    EXPECT_EQ(e.puppet->Config(), deps->battlePuppet);
}

// Every member of the group, the dead included, gets a copy of its own made from the piece.
TEST_F(BattleTest, ArmingAGroupGivesEveryMemberItsOwnCopy) {
    auto swordSettings = Weapon(WeaponType::sword, 20);
    auto piece = engine::MakeTemplate("Piece sword 0", [swordSettings](engine::SceneObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody>();
        auto& col = root.AddComponent<engine::BoxCollider>();
        auto& sword = root.AddComponent<game::Sword>();
        sword.SetEnabled(false);
        engine::SceneObject& grip = root.world().CreateObject("Grip", &root);
        grip.transform().SetLocalPosition({0, -0.2f, 0});
        auto& m = root.AddComponent<game::WeaponMergeable>();
        m.SetSettings(swordSettings);
        m.rb = &body;
        m.col = {&col};
        m.jointForProp = &grip.transform();
        m.weapon = &sword;
    });
    auto* source = world.Instantiate(piece).GetComponent<game::WeaponMergeable>();

    auto& a = MakeFighter<game::PlayerFighter>("A", {0, 0, 0});
    auto& b = MakeFighter<game::PlayerFighter>("B", {1, 0, 0});
    auto group = std::make_shared<game::FighterList>(game::FighterList{&a, &b});
    a.Init(deps, group, Unit(100));
    b.Init(deps, group, Unit(100));
    a.TakeDamage(100);
    b.GiveWeaponToGroup(*source);

    std::vector<game::BaseWeapon*> copies{a.currentWeapon().get(), b.currentWeapon().get()};
    ASSERT_NE(copies[0], copies[1]);
    for (game::BaseWeapon* w : copies) {
        ASSERT_NE(w, nullptr);
        EXPECT_NE(w, source->weapon.get());
        auto* m = w->object().GetComponent<game::WeaponMergeable>();
        EXPECT_FALSE(m->Enabled());
        EXPECT_TRUE(w->Enabled());
        EXPECT_EQ(w->settings(), swordSettings);
        EXPECT_EQ(w->rb(), m->rb.get());
        EXPECT_TRUE(w->cols().front()->IsTrigger());
        EXPECT_EQ(w->transform().LocalScale(), Vector3(1.5f));
        EXPECT_EQ(w->joint(), m->jointForProp.get());
    }
}

// A damaged save may hold any value: a kill's and a win's rewards on values at or near the
// int32 limits stop at the limit (nothing wraps, no overflow for UBSan to stop at), and the
// next level's save is written with what they stopped at.
TEST_F(BattleTest, RewardsOnSavedValuesNearTheLimitsStopAtThem) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    deps->energyData->SetDeps(deps.get());
    deps->energyData->SetCustomLevels({{1, 100}});  // past the table, a level's win energy grows by 100
    ASSERT_EQ(deps->energyData->energyPerKill, 5);
    struct Case {
        int32_t energy, level;
        int32_t afterKill, afterWin, levelAfterWin;
    };
    const Case cases[] = {
        {kMax, 0, kMax, kMax, 1},
        {kMax - 5, 0, kMax, kMax, 1},
        {kMax - 6, 0, kMax - 1, kMax, 1},
        {kMax - 105, 0, kMax - 100, kMax, 1},
        {kMax - 106, 0, kMax - 101, kMax - 1, 1},
        // The win energy of a level near the limit is itself held at the limit.
        {0, kMax, 5, kMax, kMax},
        {0, kMax - 1, 5, kMax, kMax},
        {kMin, kMin, kMin + 5, kMin + 105, kMin + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " " + std::to_string(c.level));
        deps->save->energy = c.energy;
        deps->save->level = c.level;
        Player({0, 0, 0}).Kill();
        EXPECT_EQ(deps->save->energy, c.afterKill);
        gm->LoadNextLevel();
        EXPECT_EQ(deps->save->energy, c.afterWin);
        EXPECT_EQ(deps->save->level, c.levelAfterWin);
        game::SaveFile written;
        EXPECT_EQ(written.energy, c.afterWin);
        EXPECT_EQ(written.level, c.levelAfterWin);
    }
}

}  // namespace
}  // namespace battle_test
