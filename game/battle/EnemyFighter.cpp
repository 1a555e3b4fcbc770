#include "game/battle/EnemyFighter.h"

#include "game/core/Deps.h"
#include "game/presentation/CameraController.h"

namespace game {

void EnemyFighter::Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings) {
    BaseFighter::Init(std::move(deps), std::move(group), std::move(settings));
    if (CameraController* cc = deps_->camController.get()) cc->AddToGroup(transform(), 0.8f);
    deps_->enemies.push_back(this);
    enemies_ = &deps_->players;
    SetMode(engine::RagdollMode::Kinematic);
    isInit_ = true;
}

void EnemyFighter::RemoveFromList() { LeaveList(deps_->enemies); }

}  // namespace game
