#pragma once
// Process-wide game state, the ids of the animation parameters and material properties the
// game drives, and playing a sound entry through the pool.
#include "game/core/Enums.h"

namespace engine {
class Transform;
}

namespace game {

class Deps;
class AudioSourcePlayer;
struct AudioFileData;

class StaticSettings {
public:
    StaticSettings() = delete;

    // merge from the scene start until the start control switches it to fight.
    static inline GameState state = GameState::merge;

    // Animation parameter ids.
    static const int idlePose;         // "idlePose", integer
    static const int setIdle;          // "setIdle", trigger
    static const int setIdlePose;      // "setIdlePose", trigger
    static const int run;              // "run", trigger
    static const int swordAttack;      // "swordAttack", trigger
    static const int hummerAttack;     // "hummerAttack", trigger
    static const int fightAttack;      // "fightAttack", trigger
    static const int shoot;            // "shoot", trigger
    static const int start;            // "start", trigger of the start control
    static const int attackAnimSpeed;  // "attackAnimSpeed", float
    // Material property ids.
    static const int baseColor;     // "_BaseColor"
    static const int outlineWidth;  // "_OutlineWidth"
    static const int outlineColor;  // "_OutlineColorVertex"

    // Plays a sound entry at the point's position on a pooled player, which stays under the
    // pool. Null when the pool has no sound player.
    static AudioSourcePlayer* PlayAudio(engine::Transform& point, Deps& deps, AudioFileData data);
};

}  // namespace game
