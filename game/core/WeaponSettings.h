#pragma once
// One weapon: which attack it uses, its damage figures, timing, range and card price.
#include <string>

#include "engine/Asset.h"
#include "game/core/Enums.h"

namespace game {

class WeaponSettings : public engine::DataAsset {
public:
    WeaponType type = WeaponType::sword;
    std::string weaponIcon;  // sprite name of the card picture; empty = none
    bool isMeleeMult = false;
    bool isRanged = false;  // tested before isMeleeMult
    bool isAOE = false;
    float attackAnimSpeed = 1;
    float damageDistance = 0;
    int32_t price = 0;
    float damagePerSecond = 0;  // neither ranged nor melee-multiplied
    float meleeMult = 1;        // melee-multiplied
    float damagePerShot = 0;    // ranged
    int32_t shotsAmount = 0;
    float fireRate = 0;
    float reloadTime = 0;
    float damageRadius = 0;  // area weapons
};

}  // namespace game
