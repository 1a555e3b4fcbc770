#pragma once
// Weapon and fighter balance, read from the tables at the top of Weapons.cpp and Units.cpp.
// One settings object per kind (and weapon level), shared by every piece and fighter of it.
#include <memory>
#include <span>

#include "content/battle/Fighters.h"
#include "game/core/Enums.h"

namespace game {
class WeaponSettings;
class BattleUnitSettings;
}  // namespace game

namespace content {

// The weapon of that kind at a merge level (0 = bought at the portal).
std::shared_ptr<game::WeaponSettings> WeaponSettingsFor(game::WeaponType type, int level);
// The fighters of that kind.
std::shared_ptr<game::BattleUnitSettings> UnitSettingsFor(game::UnitType type);

// An enemy kind: its figure, its settings (unit type enemy) and its start weapon, a weapon
// piece of that type and level (melee: bare hands).
struct EnemyKind {
    FighterKind look;
    std::shared_ptr<game::BattleUnitSettings> settings;
    game::WeaponType startWeapon;
    int weaponLevel;
};
std::span<const EnemyKind> EnemyKinds();

}  // namespace content
