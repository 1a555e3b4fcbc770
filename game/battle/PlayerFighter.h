#pragma once
// The player's fighter: a formation slot, kill rewards, and arming its whole unit group from a
// weapon card. It pairs through its own trigger contacts.
#include <limits>

#include "game/battle/BaseFighter.h"

namespace engine {
class Transform;
}

namespace game {

class WeaponMergeable;

class PlayerFighter : public BaseFighter {
public:
    // The slot as an offset from the formation root in world axes; infinite until placed.
    engine::Vector3 formationLocalPos{std::numeric_limits<float>::infinity()};

    void Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings) override;
    void Kill() override;
    void RemoveFromList() override;
    MovementData GetMovementData() const override;

    void SetFormationPosition(engine::Vector3 pos);
    void GiveWeaponToGroup(WeaponMergeable& weapon);

    void OnContactBegin(engine::Collider& other) override { PairWith(other); }
    void OnContactStay(engine::Collider& other) override { PairWith(other); }

private:
    engine::Vector3 formationParentPosition() const;
};

}  // namespace game
