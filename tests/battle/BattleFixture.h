/*
 * Builds a small battle world for each test and drives it in quarter-second frames. The
 * constructor makes the shared context and a GameManager; Player and Enemy then create an object,
 * equip it and initialise it, while MakeFighter and Equip stop before Init for tests that do that
 * themselves. A typical test makes its fighters, sets the fight state, calls Start so the new
 * components get their first frame, and then counts steps. The game state is static, so it is put
 * back when the fixture goes away.
 */
#pragma once
// Small battle fixtures: a context with a scene root, hand-built fighters and weapons, and a
// fixed step of a quarter second so timers land on exact steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DataDir.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Prop.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/EnemyFighter.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/UnitAnimation.h"
#include "game/battle/UnitPuppetForceApplier.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/Deps.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"
#include "game/core/WeaponSettings.h"
#include "support/TestSupport.h"

namespace battle_test {

using engine::Vector3;
using game::FighterState;
using game::WeaponType;

// A quarter is exact in binary floating point, so sums of steps carry no rounding error: four
// steps are exactly 1.0, where ten steps of 0.1f need not be.
constexpr float kStep = 0.25f;

inline std::shared_ptr<game::WeaponSettings> Weapon(WeaponType type, float damagePerSecond, float damageDistance = 1) {
    auto s = std::make_shared<game::WeaponSettings>();
    s->type = type;
    s->damagePerSecond = damagePerSecond;
    s->damageDistance = damageDistance;
    return s;
}

// Only health and speed are set here; the other fields keep the defaults of BattleUnitSettings.
inline std::shared_ptr<game::BattleUnitSettings> Unit(float health, float speed = 2) {
    auto s = std::make_shared<game::BattleUnitSettings>();
    s->health = health;
    s->speed = speed;
    return s;
}

class BattleTest : public ::testing::Test {
public:
    // Declared before the world, so it is destroyed after it: the directory is still there while
    // the world's objects are torn down.
    testing_support::TempDir dir;
    engine::World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    game::GameManager* gm = nullptr;
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();

    BattleTest() {
        // Comes before the GameManager is made, so that paths taken from DataDir from then on lie
        // in this test's own directory.
        engine::DataDir::Override(dir.Path());
        // Matches the frame length that Step passes, so one frame at time scale 1 is worth one
        // physics step.
        world.time().fixedDeltaTime = kStep;
        deps->settings = std::make_shared<game::GameSettings>();
        deps->energyData = std::make_shared<game::LevelEnergyData>();
        deps->battlePuppet = std::make_shared<engine::HumanoidConfig>();
        controller->AddState(engine::AnimatorState("Idle"));
        engine::SceneObject& root = world.CreateObject("GameManager");
        {
            // The inner block ends the batch inside the constructor, and deps is assigned before
            // that end.
            engine::World::Batch batch(world);
            gm = &root.AddComponent<game::GameManager>();
            gm->deps = deps;
        }
    }
    // Fight() changes a static that the next test would inherit. The destructor body runs before
    // the members are destroyed, so the world is already back in the merge state when it goes.
    ~BattleTest() override { game::StaticSettings::state = game::GameState::merge; }

    void Step(int n = 1) { testing_support::StepFrames(world, n, kStep); }
    // One frame with time standing still: components made since have their first frame, so
    // the next Step runs their physics steps.
    void Start() {
        world.time().timeScale = 0;
        world.Step(kStep);
        // Sets 1 outright and does not restore the earlier scale, so a Start() in the middle of a
        // pause would end that pause.
        world.time().timeScale = 1;
    }
    void Fight() { game::StaticSettings::state = game::GameState::fight; }

    // A fighter as the templates build it: kinematic root body with the pairing collider,
    // animation driver, outline, ragdoll with a hand and the push component.
    template <class F>
    F& MakeFighter(const std::string& name, Vector3 at, std::shared_ptr<game::WeaponSettings> hands = nullptr) {
        engine::SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return Equip<F>(o, std::move(hands));
    }
    template <class F>
    F& Equip(engine::SceneObject& o, std::shared_ptr<game::WeaponSettings> hands = nullptr) {
        // Stays open until the return, so the components are added and all the pointers between
        // them are set within one batch.
        engine::World::Batch batch(world);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        auto& col = o.AddComponent<engine::CapsuleCollider>();
        col.SetTrigger(true);
        auto& animator = o.AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& anim = o.AddComponent<game::UnitAnimation>();
        anim.anim = &animator;
        auto& rend = o.AddComponent<engine::MeshRenderer>();
        auto& outline = o.AddComponent<game::OutlineSetter>();
        outline.rend = &rend;
        auto& puppet = o.AddComponent<engine::Ragdoll>();
        auto& force = o.AddComponent<game::UnitPuppetForceApplier>();
        engine::SceneObject& hand = world.CreateObject("Hand", &o);
        auto& root = hand.AddComponent<engine::PropRoot>();
        F& f = o.AddComponent<F>();
        f.outline = &outline;
        // Without given hands the fighter gets a melee weapon of 10 damage per second and reach 1,
        // so meleeSettings is never null here.
        f.meleeSettings = hands ? hands : Weapon(WeaponType::melee, 10);
        f.rb = &body;
        // The collider that a test passes to an opponent's OnContactBegin to stage a contact by
        // hand.
        f.baseCol = &col;
        f.anim = &anim;
        f.propRoot = &root;
        f.puppet = &puppet;
        f.puppetForce = &force;
        return f;
    }

    // A fighter initialised with a group of its own, as the spawner makes enemies.
    template <class F>
    F& Ready(const std::string& name, Vector3 at, float health, std::shared_ptr<game::WeaponSettings> hands) {
        auto& f = MakeFighter<F>(name, at, std::move(hands));
        // The list is new on each call and holds just this fighter, so two Ready fighters never
        // share a group. Speed is left at Unit's default of 2.
        f.Init(deps, std::make_shared<game::FighterList>(game::FighterList{&f}), Unit(health));
        return f;
    }
    game::PlayerFighter& Player(Vector3 at, float health = 100, std::shared_ptr<game::WeaponSettings> hands = nullptr) {
        return Ready<game::PlayerFighter>("Player", at, health, std::move(hands));
    }
    game::EnemyFighter& Enemy(Vector3 at, float health = 100, std::shared_ptr<game::WeaponSettings> hands = nullptr) {
        return Ready<game::EnemyFighter>("Enemy", at, health, std::move(hands));
    }

    // A held weapon object (body, one collider, the weapon component off as in the
    // templates), initialised as a weapon piece's copy would be.
    template <class W>
    W& MakeWeapon(std::shared_ptr<game::WeaponSettings> settings) {
        engine::SceneObject& o = world.CreateObject("Weapon");
        W* w = nullptr;
        engine::Rigidbody* body = nullptr;
        engine::Collider* col = nullptr;
        {
            // The pointers are declared outside this block because Init below needs them after the
            // batch has closed.
            engine::World::Batch batch(world);
            body = &o.AddComponent<engine::Rigidbody>();
            col = &o.AddComponent<engine::BoxCollider>();
            w = &o.AddComponent<W>();
            w->SetEnabled(false);
        }
        w->Init(nullptr, std::move(settings), deps, body, {col});
        return *w;
    }

    // Reads the count from the Animator behind the fighter's UnitAnimation, so it needs a fighter
    // with both links set, as Equip leaves them.
    int Triggers(game::BaseFighter& f, int id) {
        return f.anim->anim->TriggerSetCount(id);
    }
};

}  // namespace battle_test
