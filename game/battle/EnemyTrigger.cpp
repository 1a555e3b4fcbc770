#include "game/battle/EnemyTrigger.h"

#include "game/battle/BaseFighter.h"
#include "game/battle/LevelController.h"
#include "game/core/Deps.h"

namespace game {

void EnemyTrigger::Offer(engine::Collider& other) {
    LevelController* l = level.get();
    if (!l || !l->deps) return;
    const FighterList& enemies = l->deps->enemies;
    for (size_t i = 0; i < enemies.size(); ++i)
        if (BaseFighter* e = enemies[i].get()) e->EnemyInTrigger(other);
}

}  // namespace game
