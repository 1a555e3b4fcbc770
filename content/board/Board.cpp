#include "content/board/Board.h"

#include "content/GameAssets.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "game/core/Deps.h"

namespace content {

// The board lies around the origin, +z away from the camera: start control nearest the
// camera, then the weapon field, the unit field, and the portal at the far end.
void BuildBoard(engine::SceneObject& levelRoot, game::LevelController& level) {
    std::shared_ptr<game::Deps> deps = RunDeps();
    BuildFields(levelRoot, level, deps);
    BuildPortal(levelRoot, level, deps);
}

void FillBoardAssets(game::Deps& deps) {
    FillFieldAssets(*deps.settings);
    FillPortalAssets(*deps.settings);
    FillPieceAssets(deps);
}

void PlaceMainCamera(engine::SceneObject& camera) {
    // Above and behind the start control, looking down at about 56 degrees over the board.
    camera.transform().SetPosition({0, 10.2f, -6.6f});
    camera.transform().LookAt({0, 0, 0.55f});
    if (auto* cam = camera.GetComponent<engine::Camera>()) cam->fieldOfView = 60;
}

}  // namespace content
