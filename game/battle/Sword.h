#pragma once
// A held sword: one hit per second of fighting, whether or not it is in hand yet.
#include "game/battle/BaseWeapon.h"

namespace game {

class Sword : public BaseWeapon {
public:
    float damageTimer = 0;

    void OnInit() override;
    void UpdateOnFight(BaseFighter* /*target*/) override { AdvanceHitTimer(damageTimer); }
    void FightStateDisabled() override { damageTimer = 0; }
};

}  // namespace game
