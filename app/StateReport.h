#pragma once
// The --state-out summary of a run: frames, scene loads, the saved progress as the game holds
// it, the game state, living fighters per side, the enemies killed this level, the result once
// decided ("won" or "lost"), the board's cells and portal, each living fighter, the
// analytics sent, and the HUD's numbers.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

namespace game {
class Deps;
}

namespace app {

nlohmann::ordered_json StateSummary(engine::World& world, int64_t frames);
// The living fighters of each side ("players", "enemies"), each with its kind, state,
// health and weapon.
nlohmann::ordered_json BattleSummary(const game::Deps& deps);
// The numbers the HUD shows ("energy", "fightEnergy", and the portal's "price", null while
// hidden) and the portal's warnings shown.
nlohmann::ordered_json HudSummary(const game::Deps& deps);

}  // namespace app
