#pragma once
// The board's part of the authored content, one file per thing it makes: the pieces and their
// merge chains (Pieces.cpp), the merge fields with their cells, the start control and the
// ground (Fields.cpp), and the player's portal (Portal.cpp). Board.cpp puts them together.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"

namespace game {
class Deps;
class GameSettings;
class LevelController;
}  // namespace game

namespace content {

// Adds the ground, merge fields, cells, start control and portal to the level template root.
void BuildBoard(engine::SceneObject& levelRoot, game::LevelController& level);
// Fills the board's assets: cell materials, drag and throw settings, merge chains into deps.mergeData.
void FillBoardAssets(game::Deps& deps);
// Places the main camera so that it looks at the board.
void PlaceMainCamera(engine::SceneObject& camera);

// Pieces.cpp: how held pieces follow the finger, and every merge chain with its piece templates.
void FillPieceAssets(game::Deps& deps);
// Fields.cpp
void BuildFields(engine::SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps);
void FillFieldAssets(game::GameSettings& settings);
// Portal.cpp
void BuildPortal(engine::SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps);
void FillPortalAssets(game::GameSettings& settings);

}  // namespace content
