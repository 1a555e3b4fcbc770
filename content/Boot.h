#pragma once
// Entry points of the authored content: the run's assets and the level scene.
#include <memory>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {
class Deps;
}

namespace content {

// Makes the run's data assets, installs the level scene's builder in `world` and loads it.
void Boot(engine::World& world);

// The level template: root "Level" with its LevelController and the board.
engine::TemplateRef MakeLevelTemplate();
// Builds the level scene for the given shared context.
void BuildLevelScene(engine::World& world, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
