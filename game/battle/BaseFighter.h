#pragma once
// A fighter: a ragdoll character with an animation driver, a weapon in hand, health and at
// most one opponent. Every physics step a live, initialised fighter runs its state machine:
// run to its goal, fight its target, or stand idle. Fighters are neither destroyed nor pooled
// during a level; a dead one's body, colliders, group place and subscription stay (all but a
// dead enemy's pairing collider, which nothing can pair with: see EnemyFighter).
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/FighterList.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class PropRoot;
class Rigidbody;
}  // namespace engine

namespace game {

class BaseWeapon;
class BattleUnitSettings;
class Deps;
class Melee;
class OutlineSetter;
class UnitAnimation;
class UnitPuppetForceApplier;
class WeaponSettings;

// Where a fighter walks and how close it stops.
struct MovementData {
    engine::Vector3 goal;
    float stop;
};

class BaseFighter : public engine::Component {
public:
    // --- authored in the fighter template --------------------------------------------
    engine::Ref<OutlineSetter> outline;
    std::shared_ptr<WeaponSettings> meleeSettings;  // the bare hands; base of melee-multiplied damage
    engine::Ref<engine::Rigidbody> rb;              // the body the state machine moves and turns
    engine::Ref<engine::Collider> baseCol;          // pairing collider, off until Init
    engine::Ref<UnitAnimation> anim;
    engine::Ref<engine::PropRoot> propRoot;  // the hand that holds the weapon
    engine::Ref<engine::Ragdoll> puppet;
    engine::Ref<UnitPuppetForceApplier> puppetForce;

    // --- properties, written only by the fighter classes -------------------------------
    FighterState state() const { return state_; }
    const FighterListRef& group() const { return group_; }
    // The living opponents: the context's list of the other side.
    FighterList* enemies() const { return enemies_; }
    const engine::Ref<BaseWeapon>& currentWeapon() const { return currentWeapon_; }
    BaseFighter* target() const { return target_.get(); }
    // Alive and without an opponent: an opponent that touches it may take it.
    bool IsFree() const { return state_ != FighterState::dead && !target_; }
    const std::shared_ptr<BattleUnitSettings>& settings() const { return settings_; }
    bool isInit() const { return isInit_; }
    const std::shared_ptr<Deps>& deps() const { return deps_; }
    float health() const { return health_; }
    Melee* melee() const;

    void OnCreate() override;
    void OnPhysicsStep() override;

    virtual void Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings);
    virtual void Kill();
    virtual void RemoveFromList() = 0;
    virtual MovementData GetMovementData() const;
    virtual void EnemyInTrigger(engine::Collider& /*col*/) {}

    void SetTarget(BaseFighter* t);
    void SetWeapon(BaseWeapon* weapon);
    void ApplyDamage(float damage);
    bool TakeDamage(float damage);
    void Die();
    void OnFighterKilled(BaseFighter* fighter);
    void SetRun();
    void SetIdle();
    void SetFight();
    void SetMode(engine::RagdollMode mode);

protected:
    // Pairs with the fighter on `other` when both are free, in the fight state only.
    void PairWith(engine::Collider& other);
    // Removes this fighter from one of the context's lists.
    void LeaveList(FighterList& list);
    // The last of Die before the kill is raised.
    virtual void OnDied() {}

    FighterState state_ = FighterState::idle;
    FighterListRef group_;
    FighterList* enemies_ = nullptr;
    engine::Ref<BaseWeapon> currentWeapon_;
    engine::Ref<BaseFighter> target_;
    std::shared_ptr<BattleUnitSettings> settings_;
    bool isInit_ = false;
    std::shared_ptr<Deps> deps_;
    float health_ = 0;
    engine::Ref<Melee> melee_;
};

}  // namespace game
