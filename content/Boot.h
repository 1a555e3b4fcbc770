#pragma once
// Entry points of the authored content: the run's assets, the level scene and the game's
// part of the headless state summary.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {
class Deps;
}

namespace content {

// Makes the run's data assets, installs the level scene's builder in `world` and loads it.
void Boot(engine::World& world);

// Adds the game's view of the run to the state summary of a headless run.
void ReportState(engine::World& world, nlohmann::ordered_json& out);

// The level template: root "Level" with its LevelController and the board.
engine::TemplateRef MakeLevelTemplate();
// Builds the level scene for the given shared context.
void BuildLevelScene(engine::World& world, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
