/*
 * Fills the spawn zone with randomly chosen enemies, as many as the debug settings ask for. Each
 * one is instantiated from its row's template, initialised as a group of its own and then armed.
 * Without debug settings nothing is spawned.
 */
#include "game/battle/EnemySpawner.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/battle/BaseFighter.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/DebugSettings.h"
#include "game/core/Deps.h"

namespace game {

void EnemySpawner::SpawnEnemies(std::shared_ptr<Deps> deps) {
    if (!deps->debugSettings) return;
    const int rows = static_cast<int>(enemies.size());
    if (rows == 0) {
        if (deps->debugSettings->GetEnemyAmount() > 0) engine::Log::Error("EnemySpawner has no enemy kinds to spawn");
        return;
    }
    // The count is read again before each enemy.
    for (int i = 0; i < deps->debugSettings->GetEnemyAmount(); ++i) {
        // Drawn in this order, k, dx, dz, from the shared generator.
        const int k = engine::Random::Range(0, rows);
        // The bounds are full widths around the centre: an x of 10 gives offsets from -5 to 5. The
        // height of the zone is not used.
        const float dx = engine::Random::Range(-spawnZoneBounds.x / 2, spawnZoneBounds.x / 2);
        const float dz = engine::Random::Range(-spawnZoneBounds.z / 2, spawnZoneBounds.z / 2);
        const EnemySettings& row = enemies[static_cast<size_t>(k)];
        // A skipped row still uses up its turn and its three draws, so fewer enemies than asked
        // may appear.
        if (!row.enemyTemplate) continue;
        const engine::Vector3 at = spawnZoneCenter + engine::math::Right * dx + engine::math::Forward * dz;
        engine::Transform* parent = enemyParent.get();
        engine::SceneObject& obj =
            world().Instantiate(row.enemyTemplate, at, engine::math::Identity(), parent ? &parent->object() : nullptr);
        BaseFighter* fighter = obj.GetComponent<BaseFighter>();
        if (!fighter) continue;
        auto group = std::make_shared<FighterList>();
        group->push_back(fighter);
        // Must precede SetWeapon, which reads the dependencies and bare hands set here. An enemy
        // without a start weapon keeps those hands.
        fighter->Init(deps, group, row.settings);
        if (row.startWeapon) fighter->SetWeapon(WeaponMergeable::InstantiateWeapon(row.startWeapon, deps));
    }
}

}  // namespace game
