#include "game/battle/EnemyTrigger.h"

#include "game/battle/BaseFighter.h"
#include "game/battle/LevelController.h"
#include "game/core/Deps.h"

namespace game {

void EnemyTrigger::Offer(engine::Collider& other) {
    LevelController* l = level.get();
    if (!l || !l->deps) return;
    // Only a free fighter can be taken, and only by one enemy: a contact of anything else asks
    // no enemy, and once one has taken the fighter the rest of the list is not asked.
    const BaseFighter* f = other.object().GetComponent<BaseFighter>();
    if (!f || !f->IsFree()) return;
    const FighterList& enemies = l->deps->enemies;
    for (size_t i = 0; i < enemies.size() && f->IsFree(); ++i)
        if (BaseFighter* e = enemies[i].get()) e->EnemyInTrigger(other);
}

}  // namespace game
