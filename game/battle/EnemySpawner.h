#pragma once
// Creates the level's enemies at random points of an authored zone, each of a kind drawn from
// the enemy table, under `enemyParent` (inside the island, so they ride in with it).
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class BattleUnitSettings;
class Deps;

// One enemy kind.
struct EnemySettings {
    engine::TemplateRef enemyTemplate;  // its root carries an EnemyFighter
    engine::TemplateRef startWeapon;    // optional: a weapon piece template
    std::shared_ptr<BattleUnitSettings> settings;
};

class EnemySpawner : public engine::Component {
public:
    engine::Vector3 spawnZoneCenter{0, 0, 0};
    engine::Vector3 spawnZoneBounds{1, 0, 1};  // x: width along world x, z: depth; y unused
    engine::Ref<engine::Transform> enemyParent;
    std::vector<EnemySettings> enemies;

    void SpawnEnemies(std::shared_ptr<Deps> deps);
};

}  // namespace game
