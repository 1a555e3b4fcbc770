#pragma once
// Energy paid per kill, the fight energy economy and the level table (enemy count and win
// energy per level), which goes on past its last row by fixed rules.
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"

namespace game {

class Deps;

class LevelEnergyData : public engine::DataAsset {
public:
    struct CustomLevelEnergy {
        int32_t enemyAmount = 0;
        int32_t energyForWin = 0;
    };

private:
    engine::Ref<Deps> deps;  // the saved level is read through it

public:
    float fightEnergyRestoreTime = 1.0f;
    int32_t fightEnergyPerKill = 1;
    int32_t startFightEnergy = 3;
    int32_t energyPerKill = 5;

private:
    std::vector<CustomLevelEnergy> customLevels;  // row i is level i; at least one row

public:
    // Win energy and enemy count of the saved level. A negative level (only a damaged save
    // holds one) counts as level 0; the win energy of a level near the int32 limit is held
    // at that limit.
    int32_t GetWinEnergy() const;
    int32_t GetEnemyAmount() const;

    // Authoring.
    void SetDeps(engine::Ref<Deps> d) { deps = std::move(d); }
    void SetCustomLevels(std::vector<CustomLevelEnergy> rows) { customLevels = std::move(rows); }
    const std::vector<CustomLevelEnergy>& CustomLevels() const { return customLevels; }

private:
    int32_t SavedLevel() const;
};

}  // namespace game
