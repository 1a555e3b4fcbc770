#include "game/battle/LevelController.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/battle/Bullet.h"
#include "game/battle/EnemySpawner.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/UnitMergeable.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"

namespace game {

void LevelController::Init(std::shared_ptr<Deps> _deps) {
    deps = std::move(_deps);
    // Nothing leaves again: the context's reset at the next scene load drops the handler.
    deps->onStartPressed.Add(this, &LevelController::MoveEnemyIsland);
}

void LevelController::OnFirstFrame() {
    if (!deps) return;
    if (EnemySpawner* s = spawner.get()) s->SpawnEnemies(deps);
    StartRoutine(_ReserveOnceRestored());
}

engine::Routine LevelController::_ReserveOnceRestored() {
    // The portal restores the board at its own first frame, after this one: later in this
    // frame the board's fighters are there.
    co_await engine::NextUpdate{};
    ReserveForBattle(BattleSize());
}

int LevelController::BattleSize() const {
    size_t n = deps->enemies.size();
    if (const FieldController* field = deps->fields.Find(MergeableType::unit))
        for (const auto& ref : field->cells)
            if (const CellController* cell = ref.get(); cell && cell->occupied())
                if (const auto* unit = dynamic_cast<const UnitMergeable*>(cell->mergeable())) n += unit->fighterGroup->size();
    return static_cast<int>(n);
}

void LevelController::ReserveForBattle(int fighters) {
    const BattlePeaks& p = battlePeaks;
    auto most = [fighters](float perFighter) { return static_cast<int>(std::ceil(perFighter * float(fighters))); };
    if (ObjectPool* pool = deps ? deps->objectPool.get() : nullptr) {
        pool->Reserve<SoulGenericDeath>(most(p.soulsPerFighter));
        pool->Reserve<AudioSourcePlayer>(most(p.soundsPerFighter));
        pool->Reserve<Bullet>(most(p.tracersPerFighter));
        pool->Reserve<SmokePoofEffect>(most(p.puffsPerFighter));
    }
    if (CameraController* cc = deps ? deps->camController.get() : nullptr) cc->ReserveShakes(most(p.shakesPerFighter));
    world().ReserveRoutines(most(p.routinesPerFighter));
}

void LevelController::MoveEnemyIsland() {
    ReserveForBattle(BattleSize());
    StartRoutine(_MoveEnemyIsland());
}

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
