#include "game/battle/EnemyFighter.h"

#include "engine/physics/Collider.h"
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

// A dead enemy's pairing collider has nothing left to do: a player fighter never pairs with a
// dead one, the enemy trigger volume meets only player fighters and no ray looks for enemies.
// Off, its contacts with the fighters around it, living and dead, are no longer worked out at
// every step: in a massacre, most of the pairing colliders' contacts. A dead player fighter
// keeps its own, as it can still pair (nothing tests its own state).
void EnemyFighter::OnDied() {
    if (engine::Collider* c = baseCol.get()) c->SetEnabled(false);
}

}  // namespace game
