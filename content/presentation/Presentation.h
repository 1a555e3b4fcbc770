#pragma once
// The presentation's authored content: the camera rig, the pooled effects, the enemy portal
// with its broken pieces, and the end-of-level menus.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {
class Deps;
class LevelController;
}  // namespace game

namespace content {

// The camera brain on the main camera and the "CameraController" object with its five
// virtual cameras, target group and impulse source.
void BuildCameraRig(engine::World& world, engine::SceneObject& mainCamera, const std::shared_ptr<game::Deps>& deps);
// Smoke puff and soul effect templates.
void AddPresentationPoolTemplates(std::vector<engine::TemplateRef>& templates);
// "EnemyPortal" under the level root, with its destruction sequence and broken pieces.
void BuildEnemyPortal(engine::SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
