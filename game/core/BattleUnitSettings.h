#pragma once
// One kind of fighter.
#include "engine/Asset.h"
#include "game/core/Enums.h"

namespace game {

class BattleUnitSettings : public engine::DataAsset {
public:
    UnitType type = UnitType::viking;
    float speed = 2;
    float rotateLerpSpeed = 10;
    float health = 100;
};

}  // namespace game
