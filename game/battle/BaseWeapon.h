#pragma once
// Base of the fighters' weapons: bare hands, sword, rifle and hammer. Every weapon but the
// bare hands is a prop held in the hand of the holder's ragdoll. A weapon never damages by
// itself: it decides when a hit happens and how much it deals, and hands the hit to its
// holder (`user`), which strikes its own target.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/ragdoll/HumanoidConfig.h"
#include "engine/ragdoll/Prop.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BaseFighter;
class Deps;
class WeaponSettings;

class BaseWeapon : public engine::Prop {
public:
    // Authored, optional: the holder's ragdoll takes it instead of the battle configuration.
    std::shared_ptr<const engine::HumanoidConfig> customPuppet;
    // Authored, optional (-1: unchanged): the layer of the weapon's colliders once in hand,
    // and once dropped, so a held weapon touches nothing and a loose one lands and is hit.
    int heldLayer = -1;
    int looseLayer = -1;

    const std::shared_ptr<WeaponSettings>& settings() const { return settings_; }
    engine::Rigidbody* rb() const { return rb_.get(); }
    const std::vector<engine::Ref<engine::Collider>>& cols() const { return cols_; }
    BaseFighter* user() const { return user_.get(); }
    // The holder while it lives, else none. Every strike asks it first, so a dead fighter's
    // weapon deals no damage and earns no reward, whichever way the strike comes (the hit
    // timer, a shot, the hammer's animation event, its blow around the head).
    BaseFighter* LiveUser() const;
    const std::shared_ptr<Deps>& deps() const { return deps_; }
    bool IsTaken() const { return isTaken; }
    // The grip point the hand holds the weapon by (the weapon's joint to the hand).
    engine::Transform* joint() const { return joint_.get(); }

    void OnPickUp(engine::PropRoot& propRoot) override;
    void OnDrop() override;
    virtual void Init(engine::Ref<engine::Transform> joint, std::shared_ptr<WeaponSettings> settings,
                      std::shared_ptr<Deps> deps, engine::Ref<engine::Rigidbody> rb,
                      std::vector<engine::Ref<engine::Collider>> cols);
    virtual void OnInit() = 0;
    virtual void UpdateOnFight(BaseFighter* target) = 0;
    virtual void FightStateDisabled() = 0;

    float GetDamage() const;
    void OnUserTake(BaseFighter* user);

protected:
    void SetCollidersLayer(int layer);
    // The melee hit timer: one hit per second of fight steps, the time above a second dropped.
    void AdvanceHitTimer(float& damageTimer);

    std::shared_ptr<WeaponSettings> settings_;
    std::shared_ptr<Deps> deps_;

private:
    engine::Ref<engine::Rigidbody> rb_;
    std::vector<engine::Ref<engine::Collider>> cols_;
    engine::Ref<BaseFighter> user_;
    engine::Ref<engine::Transform> joint_;
    bool isTaken = false;
};

}  // namespace game
