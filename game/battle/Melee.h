#pragma once
// The bare hands: a weapon every fighter adds to itself. Never held, placed or given colliders.
#include "game/battle/BaseWeapon.h"

namespace game {

class Melee : public BaseWeapon {
public:
    float damageTimer = 0;

    // Keeps only the settings and the context.
    void Init(engine::Ref<engine::Transform> joint, std::shared_ptr<WeaponSettings> settings,
              std::shared_ptr<Deps> deps, engine::Ref<engine::Rigidbody> rb,
              std::vector<engine::Ref<engine::Collider>> cols) override;
    void OnInit() override {}
    void UpdateOnFight(BaseFighter* /*target*/) override { AdvanceHitTimer(damageTimer); }
    void FightStateDisabled() override { damageTimer = 0; }
    void OnPickUp(engine::PropRoot& /*propRoot*/) override {}
    void OnDrop() override {}
};

}  // namespace game
