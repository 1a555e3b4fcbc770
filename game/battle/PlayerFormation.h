#pragma once
// The player's fighters march and fight as one formation. This component's transform is the
// root, which advances towards the enemy portal; every player fighter without a target walks
// to the root's world position plus its slot. One frame after fight begin the root moves onto
// the fighter nearest the enemy portal and the slots are handed out; the march halts while too
// many fighters are engaged, stops for good near the portal, and a player death lays the slots
// out anew for the survivors.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/battle/FormationLayout.h"

namespace engine {
class Transform;
}

namespace game {

class BaseFighter;
class Deps;
class PlayerFighter;

class PlayerFormation : public engine::Component {
public:
    using FormationType = game::FormationType;

    FormationType type = FormationType::triangle;
    std::shared_ptr<Deps> deps;  // authored

    // The formation's fighters in joining order; a fighter leaves only at its death.
    const std::vector<engine::Ref<PlayerFighter>>& players() const { return players_; }
    // The free slots of the layout being assigned, as offsets from the root.
    const std::vector<engine::Vector3>& foundPositions() const { return foundPositions_; }
    // Whether the root advances.
    bool move() const { return move_; }

    // Registers in the context and joins fight begin and fighter killed; must come after the
    // scene root's reset of the context.
    void OnCreate() override;
    void OnDestroy() override;
    // The march.
    void OnFrame() override;

    // Joins without a slot; the player fighter's initialisation calls it.
    void AddToFormation(PlayerFighter* fighter);
    // Lays out the slots for the current fighters and lets each, in list order, take the
    // nearest free one.
    void UpdateFormation();
    // Each appends the slots of one layout for the current fighters to foundPositions.
    void TriangleFormation();
    void HalfCircleFormation();
    void SquareFormation();
    void OnFighterKilled(BaseFighter* fighter);

private:
    void _FightBegin();
    engine::Routine FightBegin();
    void CheckFight();
    engine::Transform* EnemyPortal() const;

    std::vector<engine::Ref<PlayerFighter>> players_;
    std::vector<engine::Vector3> foundPositions_;
    bool move_ = false;
};

}  // namespace game
