#pragma once
// One merge chain: the piece templates by level for one unit or weapon type.
#include <vector>

#include "engine/Asset.h"
#include "engine/SceneObject.h"
#include "game/core/Enums.h"

namespace game {

class MergeList : public engine::DataAsset {
private:
    WeaponType weaponType = WeaponType::sword;
    UnitType unitType = UnitType::viking;

public:
    MergeableType type = MergeableType::weapon;
    // Entry i builds the piece of level i (its root carries a BaseMergeable); the last entry
    // is the chain's top level.
    std::vector<engine::TemplateRef> mergeLevels;

    bool IsUnit() const { return type == MergeableType::unit; }
    // unitType for a unit chain, weaponType otherwise.
    int32_t GetSubType() const { return IsUnit() ? static_cast<int32_t>(unitType) : static_cast<int32_t>(weaponType); }

    // Authoring.
    void SetUnitType(UnitType t) { unitType = t; }
    void SetWeaponType(WeaponType t) { weaponType = t; }
};

}  // namespace game
