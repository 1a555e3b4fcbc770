/*
 * Forwards the enemy count from the level table, or 0 without context or table.
 */
#include "game/core/DebugSettings.h"

#include "game/core/Deps.h"
#include "game/core/LevelEnergyData.h"

namespace game {

int32_t DebugSettings::GetEnemyAmount() const {
    Deps* d = deps.get();
    if (!d || !d->energyData) return 0;
    return d->energyData->GetEnemyAmount();
}

}  // namespace game
