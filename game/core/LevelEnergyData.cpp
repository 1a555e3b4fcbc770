/*
 * Looks the saved level up as a row index at each call and, past the table, extrapolates from its
 * last row, so a changed level in the save shows in the next result. Without rows, both getters
 * give 0.
 */
#include "game/core/LevelEnergyData.h"

#include <algorithm>
#include <limits>

#include "game/core/Deps.h"
#include "game/core/SaveFile.h"

namespace game {

int32_t LevelEnergyData::SavedLevel() const {
    Deps* d = deps.get();
    if (!d || !d->save) return 0;
    return std::max(d->save->level, 0);
}

int32_t LevelEnergyData::GetWinEnergy() const {
    if (customLevels.empty()) return 0;
    const int64_t L = SavedLevel();
    const int64_t N = static_cast<int64_t>(customLevels.size());
    if (L < N) return customLevels[static_cast<size_t>(L)].energyForWin;
    // Held at the int32 limit for a level near it (only a damaged save holds one).
    const int64_t energy = customLevels.back().energyForWin + (L + 1 - N) * 100;
    return static_cast<int32_t>(std::min<int64_t>(energy, std::numeric_limits<int32_t>::max()));
}

int32_t LevelEnergyData::GetEnemyAmount() const {
    if (customLevels.empty()) return 0;
    const int64_t L = SavedLevel();
    const int64_t N = static_cast<int64_t>(customLevels.size());
    if (L < N) return customLevels[static_cast<size_t>(L)].enemyAmount;
    // With three rows, the last holding 10 enemies, level 5 gives 10 + 3 * 2 = 16. The cap of 80
    // applies only here; an authored row is returned as it stands.
    const int64_t n = customLevels.back().enemyAmount + (L + 1 - N) * 2;
    return static_cast<int32_t>(std::min<int64_t>(n, 80));
}

}  // namespace game
