#pragma once
// A unit group on the board. Its fighters, and what they do when the piece is thrown,
// lands, leaves the board and goes into battle, join with the battle.
#include "game/board/BaseMergeable.h"

namespace game {

class UnitMergeable : public BaseMergeable {
public:
    UnitType unitType = UnitType::viking;

    MergeableType type() const override { return MergeableType::unit; }
    int mergeSubType() const override { return static_cast<int>(unitType); }

    void SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) override;
};

}  // namespace game
