/*
 * Turns enumeration values into fixed text. Each switch names every value and has no default, so a
 * compiler that warns of unhandled cases can point out a value added later.
 */
#include "game/core/Enums.h"

namespace game {

const char* Name(MergeableType v) {
    switch (v) {
        case MergeableType::weapon: return "weapon";
        case MergeableType::unit: return "unit";
    }
    // Reached only by a number outside the enumeration, such as 7 cast to this type.
    return "?";
}

const char* Name(UnitType v) {
    switch (v) {
        case UnitType::viking: return "viking";
        case UnitType::centurion: return "centurion";
        case UnitType::enemy: return "enemy";
        case UnitType::samurai: return "samurai";
        case UnitType::army: return "army";
    }
    return "?";
}

const char* Name(WeaponType v) {
    switch (v) {
        case WeaponType::sword: return "sword";
        case WeaponType::rifle: return "rifle";
        case WeaponType::hammer: return "hammer";
        case WeaponType::melee: return "melee";
    }
    return "?";
}

// Shares the text "fight" with FighterState, so the name alone does not tell the two types apart.
const char* Name(GameState v) {
    switch (v) {
        case GameState::merge: return "merge";
        case GameState::fight: return "fight";
    }
    return "?";
}

const char* Name(FighterState v) {
    switch (v) {
        case FighterState::idle: return "idle";
        case FighterState::run: return "run";
        case FighterState::fight: return "fight";
        case FighterState::dead: return "dead";
    }
    return "?";
}

}  // namespace game
