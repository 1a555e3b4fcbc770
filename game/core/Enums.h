#pragma once
// The shared enumerations. The values of MergeableType, UnitType and WeaponType are written
// to the save file, so they must never change.
#include <cstdint>

namespace game {

enum class MergeableType : int32_t { weapon = 0, unit = 1 };
enum class UnitType : int32_t { viking = 0, centurion = 1, enemy = 2, samurai = 3, army = 4 };
enum class WeaponType : int32_t { sword = 0, rifle = 1, hammer = 2, melee = 3 };
enum class GameState : int32_t { merge = 0, fight = 1 };
enum class FighterState : int32_t { idle = 0, run = 1, fight = 2, dead = 3 };

// Each value's name as the game spells it (template names, the state report); "?" for a
// value outside the enumeration, as a damaged save can hold.
const char* Name(MergeableType v);
const char* Name(UnitType v);
const char* Name(WeaponType v);
const char* Name(GameState v);
const char* Name(FighterState v);

}  // namespace game
