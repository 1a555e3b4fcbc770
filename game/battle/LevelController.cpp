#include "game/battle/LevelController.h"

#include "engine/Time.h"
#include "game/battle/EnemySpawner.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"

namespace game {

void LevelController::Init(std::shared_ptr<Deps> _deps) {
    deps = std::move(_deps);
    // Nothing leaves again: the context's reset at the next scene load drops the handler.
    deps->onStartPressed.Add(this, &LevelController::MoveEnemyIsland);
}

void LevelController::OnFirstFrame() {
    if (EnemySpawner* s = spawner.get(); s && deps) s->SpawnEnemies(deps);
}

void LevelController::MoveEnemyIsland() { StartRoutine(_MoveEnemyIsland()); }

engine::Routine LevelController::_MoveEnemyIsland() {
    float timer = 0;
    engine::Transform* island = islandSettings.enemyIsland.get();
    const engine::Vector3 start = island ? island->Position() : engine::Vector3(0);
    engine::Vector3 end = start;
    end.z = islandSettings.enemyIslandZ;
    while (timer < 1) {
        // The duration is read at every step; 0 puts the island at its end in this step.
        // A frame time of 0 (time scale 0) holds the island, even with a duration of 0.
        if (const float dt = engine::Time::DeltaTime(); dt > 0)
            timer += dt / deps->settings->mergeToBattleCameraTransitionDuration;
        if (engine::Transform* t = islandSettings.enemyIsland.get())
            t->SetPosition(start + (end - start) * engine::math::Clamp01(timer));
        co_await engine::NextFrame{};
    }
    deps->onFightBegin.Raise();
}

}  // namespace game
