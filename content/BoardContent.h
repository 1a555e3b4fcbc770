#pragma once
// The board's part of the authored content. The level content calls these at fixed places;
// the board's own source fills them.
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/core/Deps.h"
#include "game/battle/LevelController.h"

namespace content {
// Adds the merge fields, cells, start control and the portal's parts to the level template root.
void BuildBoard(engine::SceneObject& levelRoot, game::LevelController& level);
// Fills the board's assets: merge chains into deps.mergeData, cell materials, throw and drag settings.
void FillBoardAssets(game::Deps& deps);
// Adds pooled templates of the board (e.g. none yet) to the scene pool's template list.
void AddBoardPoolTemplates(std::vector<engine::TemplateRef>& templates);
// Places the main camera so that it looks at the board.
void PlaceMainCamera(engine::SceneObject& camera);
}  // namespace content
