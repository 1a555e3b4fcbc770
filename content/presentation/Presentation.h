#pragma once
// The presentation's authored content: the camera rig, the pooled effects, the enemy portal's
// destruction, and the end-of-level menus.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {
class Deps;
class UIMenusController;
}  // namespace game

namespace content {

// The camera brain on the main camera and the "CameraController" object with its five
// virtual cameras, target group and impulse source.
void BuildCameraRig(engine::World& world, engine::SceneObject& mainCamera, const std::shared_ptr<game::Deps>& deps);
// Smoke puff and soul effect templates.
void AddPresentationPoolTemplates(std::vector<engine::TemplateRef>& templates);
// The enemy portal's destruction: its sequence, its broken pieces (one per mesh of the portal)
// and its particles, added to the authored portal.
void AddPortalDestruction(engine::SceneObject& enemyPortal, const std::shared_ptr<game::Deps>& deps);

// The win and lose menus ("WinMenu", "LoseMenu", hidden) and their controller on `menus`,
// the menus panel's stretched UI object.
game::UIMenusController& BuildMenus(engine::SceneObject& menus, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
