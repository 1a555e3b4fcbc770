#include "game/battle/PlayerFighter.h"

#include "engine/Transform.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/FightEnergyManager.h"
#include "game/battle/PlayerFormation.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/SaveFile.h"

namespace game {

void PlayerFighter::Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings) {
    BaseFighter::Init(std::move(deps), std::move(group), std::move(settings));
    deps_->players.push_back(this);
    enemies_ = &deps_->enemies;
    // The formation hands out the slot one frame after fight begin.
    if (PlayerFormation* formation = deps_->playerFormation.get()) formation->AddToFormation(this);
}

void PlayerFighter::SetFormationPosition(engine::Vector3 pos) {
    formationLocalPos = pos;
    isInit_ = true;
}

// The slot offset is added in world axes; the formation root's rotation is not applied.
MovementData PlayerFighter::GetMovementData() const {
    if (target_) return BaseFighter::GetMovementData();
    return {formationParentPosition() + formationLocalPos, 0.03f};
}

engine::Vector3 PlayerFighter::formationParentPosition() const {
    // Without a formation (a fighter tried on its own) slots count from the world origin.
    PlayerFormation* formation = deps_ ? deps_->playerFormation.get() : nullptr;
    return formation ? formation->transform().Position() : engine::Vector3(0);
}

void PlayerFighter::Kill() {
    BaseFighter::Kill();
    // Saved with the next write; no display is refreshed here.
    if (deps_->save && deps_->energyData)
        deps_->save->energy = SaturatingAdd(deps_->save->energy, deps_->energyData->energyPerKill);
    deps_->killedThisRound += 1;
    if (FightEnergyManager* fe = deps_->fightEnergy.get(); fe && deps_->energyData)
        fe->AddFightEnergy(deps_->energyData->fightEnergyPerKill);
}

void PlayerFighter::RemoveFromList() { LeaveList(deps_->players); }

// Dead members get a copy too.
void PlayerFighter::GiveWeaponToGroup(WeaponMergeable& weapon) {
    if (!group_) return;
    const FighterList members = *group_;
    for (auto& ref : members)
        if (BaseFighter* f = ref.get()) f->SetWeapon(weapon.InstantiateWeapon(deps_));
}

}  // namespace game
