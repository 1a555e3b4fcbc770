#pragma once
// The battle's part of the authored content: the enemy island with its spawner, enemy kinds,
// trigger volume and enemy portal, and the player's formation (Island.cpp); the fighters'
// humanoid configurations (Puppets.cpp); the rifle's pooled tracer (Tracer.cpp).
#include <memory>
#include <vector>

#include "engine/SceneObject.h"

namespace game {
class Deps;
class LevelController;
}  // namespace game

namespace content {

// Adds the enemy island, the enemy portal and the formation to the level template root.
void BuildBattle(engine::SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps);
// The throw, merge and battle configurations into deps.
void FillBattleAssets(game::Deps& deps);
// Adds the battle's pooled kinds (the tracer) to the scene pool's template list.
void AddBattlePoolTemplates(std::vector<engine::TemplateRef>& templates);

}  // namespace content
