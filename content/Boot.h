#pragma once
// Entry points of the authored content: the run's assets, the level scene and the game's
// part of the headless state summary.
#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace content {

// Makes the run's data assets, installs the level scene's builder in `world` and loads it.
void Boot(engine::World& world);

// Adds the game's view of the run to the state summary of a headless run.
void ReportState(engine::World& world, nlohmann::ordered_json& out);

}  // namespace content
