#pragma once
// Root of the level template: the enemy portal, the player portal's parts, the enemy island,
// the enemy spawner, and the shared context for the level's own components, which reach Deps
// only through it. It spawns the enemy group at its first frame and, when start is pressed,
// slides the island in and then raises fight begin.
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

    engine::Ref<engine::Transform> enemyPortal;  // the formation's goal
    PlayerPortalSettings playerPortalSettings;
    EnemyIslandSettings islandSettings;
    engine::Ref<EnemySpawner> spawner;
    std::shared_ptr<Deps> deps;  // set by Init

    // Called once by the scene root right after creating the level.
    void Init(std::shared_ptr<Deps> _deps);
    void OnFirstFrame() override;

    // The start-pressed handler: starts the slide and does not wait for it.
    void MoveEnemyIsland();

private:
    // Ends silently, without fight begin, when the level is destroyed on the way.
    engine::Routine _MoveEnemyIsland();
};

}  // namespace game
