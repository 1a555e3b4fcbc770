#pragma once
// The --state-out summary of a run: frames, scene loads, the saved progress as the game holds
// it, the game state, living fighters per side, the enemies killed this level, the result once
// decided ("won" or "lost"), the board's cells and portal, each living fighter, the
// analytics sent, and the HUD's numbers.
#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace game {
class Deps;
}

namespace app {

// Each as the text of a JSON object. The whole summary, indented by two spaces, with a
// newline at the end.
std::string StateSummary(engine::World& world, int64_t frames);
// The living fighters of each side ("players", "enemies"), each with its kind, state,
// health and weapon; on one line.
std::string BattleSummary(const game::Deps& deps);
// The numbers the HUD shows ("energy", "fightEnergy", and the portal's "price", null while
// hidden) and the portal's warnings shown; on one line.
std::string HudSummary(const game::Deps& deps);

}  // namespace app
