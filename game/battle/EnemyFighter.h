#pragma once
// An enemy fighter: kinematic ragdoll, active from its Init on, paired through the enemy
// trigger volume.
#include "game/battle/BaseFighter.h"

namespace game {

class EnemyFighter : public BaseFighter {
public:
    void Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings) override;
    void RemoveFromList() override;
    void EnemyInTrigger(engine::Collider& col) override { PairWith(col); }

protected:
    void OnDied() override;
};

}  // namespace game
