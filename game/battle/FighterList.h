#pragma once
// A list of fighters shared by reference: a unit piece's group, an enemy's group of one, and
// the context's lists of living fighters per side.
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace game {

class BaseFighter;

using FighterList = std::vector<engine::Ref<BaseFighter>>;
using FighterListRef = std::shared_ptr<FighterList>;

}  // namespace game
