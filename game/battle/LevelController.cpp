#include "game/battle/LevelController.h"

#include "game/core/Deps.h"

namespace game {

void LevelController::Init(std::shared_ptr<Deps> _deps) { deps = std::move(_deps); }

}  // namespace game
