#pragma once
// The --state-out summary of a run: frames, scene loads, the saved progress, the game state,
// living fighters per side, the result once decided, and the board's cells and portal.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

namespace app {

nlohmann::ordered_json StateSummary(engine::World& world, int64_t frames);

}  // namespace app
