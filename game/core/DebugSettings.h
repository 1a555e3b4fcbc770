#pragma once
// Debug hooks kept in the shared context; the enemy count goes through here.
#include "engine/Asset.h"
#include "engine/Object.h"

namespace game {

class Deps;

class DebugSettings : public engine::DataAsset {
private:
    engine::Ref<Deps> deps;
    int32_t enemyAmount = 0;       // not read
    int32_t addEnergyAtStart = 0;  // not read

public:
    // The enemy count of the saved level, from the level table.
    int32_t GetEnemyAmount() const;
    // Called at every scene start; does nothing.
    void AddEnergyAtStart() {}

    // Authoring.
    void SetDeps(engine::Ref<Deps> d) { deps = std::move(d); }
};

}  // namespace game
