#pragma once
// Root of the level template: the enemy portal, the player portal's parts, the enemy island,
// the enemy spawner, and the shared context for the level's own components, which reach Deps
// only through it. It spawns the enemy group at its first frame, makes ahead what the fight
// will hold at once (pooled effects, routines), and, when start is pressed, slides the island
// in and then raises fight begin.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

class Deps;
class EnemySpawner;
class PlayerPortalParticlesSpawner;

class LevelController : public engine::Component {
public:
    struct PlayerPortalSettings {
        engine::Ref<engine::Collider> col;  // the portal's tap collider
        engine::Ref<engine::Transform> throwPoint;
        engine::Ref<PlayerPortalParticlesSpawner> particlesSpawner;
        engine::Ref<engine::Transform> playerPortalUIPosition;
    };
    struct EnemyIslandSettings {
        float enemyIslandZ = 0;  // world z at which the island stops
        engine::Ref<engine::Transform> enemyIsland;
    };

    // The most a battle holds at once, per fighter in it (authored). The level makes that
    // ahead for its enemies and the army on the board at its first frame, and again for the
    // army that starts, so that the fight itself makes nothing: each fighter dies once, and a
    // death takes a soul effect, a sound, a camera shake and two routines (the death push
    // and the camera group fade).
    struct BattlePeaks {
        float soulsPerFighter = 0;
        float soundsPerFighter = 0;
        float tracersPerFighter = 0;  // rifle tracers in flight
        float puffsPerFighter = 0;    // weapon pick-up puffs
        float shakesPerFighter = 0;
        float routinesPerFighter = 0;
    };

    engine::Ref<engine::Transform> enemyPortal;  // the formation's goal
    PlayerPortalSettings playerPortalSettings;
    EnemyIslandSettings islandSettings;
    engine::Ref<EnemySpawner> spawner;
    BattlePeaks battlePeaks;
    std::shared_ptr<Deps> deps;  // set by Init

    // Called once by the scene root right after creating the level.
    void Init(std::shared_ptr<Deps> _deps);
    void OnFirstFrame() override;

    // Makes ahead, by `battlePeaks`, what a battle of `fighters` holds at once; what is
    // already there counts.
    void ReserveForBattle(int fighters);
    // The enemies and the fighters of the unit pieces on the board.
    int BattleSize() const;

    // The start-pressed handler: makes ahead for the battle that starts, then starts the
    // slide and does not wait for it.
    void MoveEnemyIsland();

private:
    // Ends silently, without fight begin, when the level is destroyed on the way.
    engine::Routine _MoveEnemyIsland();
    engine::Routine _ReserveOnceRestored();
};

}  // namespace game
