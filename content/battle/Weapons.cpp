#include <cassert>
#include <cctype>
#include <map>
#include <string>
#include <utility>

#include "content/battle/Balance.h"
#include "game/core/WeaponSettings.h"

namespace content {

namespace {

// Level-0 figures of each weapon. A merge level multiplies the damage figures (damage per
// second, per shot, and the melee multiplier of hammer-like weapons) by
// 1 + kDamageGrowthPerLevel * level and adds kPricePerLevel to the card price.
struct WeaponRow {
    game::WeaponType type;
    const char* weaponIcon;
    bool isRanged, isMeleeMult, isAOE;
    float attackAnimSpeed, damageDistance;
    int32_t price;
    float damagePerSecond, meleeMult;
    float damagePerShot;
    int32_t shotsAmount;
    float fireRate, reloadTime, damageRadius;
};

constexpr float kDamageGrowthPerLevel = 0.5f;
constexpr int32_t kPricePerLevel = 1;

// clang-format off
constexpr WeaponRow kWeapons[] = {
//   type                     icon      ranged melee  aoe    anim  reach price dps  mult   shot shots rate   reload radius
    {game::WeaponType::sword,  "sword",  false, false, false, 1,    1.2f, 2,    22,  1,     0,   0,    0,     0,     0},
    {game::WeaponType::rifle,  "rifle",  true,  false, false, 1,    6,    3,    0,   1,     9,   5,    0.35f, 1.5f,  0},
    {game::WeaponType::hammer, "hammer", false, true,  true,  0.9f, 1.3f, 3,    0,   1.6f,  0,   0,    0,     0,     1.4f},
    {game::WeaponType::melee,  "",       false, false, false, 1,    1.0f, 0,    12,  1,     0,   0,    0,     0,     0},
};
// clang-format on

const WeaponRow& RowFor(game::WeaponType type) {
    for (const auto& row : kWeapons)
        if (row.type == type) return row;
    assert(!"weapon kind without a balance row");
    return kWeapons[0];
}

// "Sword 2": the asset's name, from the kind's own name.
std::string AssetName(game::WeaponType type, int level) {
    std::string name = game::Name(type);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + " " + std::to_string(level);
}

}  // namespace

std::shared_ptr<game::WeaponSettings> WeaponSettingsFor(game::WeaponType type, int level) {
    static std::map<std::pair<game::WeaponType, int>, std::shared_ptr<game::WeaponSettings>> cache;
    auto key = std::make_pair(type, level);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const WeaponRow& row = RowFor(type);
    const float grow = 1.0f + kDamageGrowthPerLevel * static_cast<float>(level);
    auto w = std::make_shared<game::WeaponSettings>();
    w->name = AssetName(type, level);
    w->type = type;
    w->weaponIcon = row.weaponIcon;
    w->isRanged = row.isRanged;
    w->isMeleeMult = row.isMeleeMult;
    w->isAOE = row.isAOE;
    w->attackAnimSpeed = row.attackAnimSpeed;
    w->damageDistance = row.damageDistance;
    w->price = row.price + kPricePerLevel * level;
    w->damagePerSecond = row.damagePerSecond * grow;
    w->meleeMult = row.isMeleeMult ? row.meleeMult * grow : row.meleeMult;
    w->damagePerShot = row.damagePerShot * grow;
    w->shotsAmount = row.shotsAmount;
    w->fireRate = row.fireRate;
    w->reloadTime = row.reloadTime;
    w->damageRadius = row.damageRadius;
    cache.emplace(key, w);
    return w;
}

}  // namespace content
