/*
 * Builds the ground, the merge fields and the start control as children of the level root, with
 * sizes and places from the tables in FieldLooks.h. Each cell carries its renderer, pointer
 * collider and controller on one object and is listed in its field, which points back to the
 * level. The start control is wired the same way, with an animator that takes it from idle through
 * a press to nothing. A separate call puts the cell materials into the settings.
 */
#include "content/board/Board.h"

#include <string>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/Palette.h"
#include "content/board/FieldLooks.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/battle/LevelController.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PlayButton.h"
#include "game/core/GameSettings.h"

namespace content {

namespace {

// Used both for the cells as built and for the settings' empty entry, so the two cannot drift
// apart in name or colour.
MaterialRef CellEmpty() { return Mat("cell empty", palette::kCellEmpty, true); }

void BuildField(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps,
                const FieldRow& row) {
    const float pitch = row.pitch;
    const int columns = row.columns, rows = row.rows;
    const std::string name = row.name;
    SceneObject& fieldObj = levelRoot.world().CreateObject(name, &levelRoot);
    fieldObj.transform().SetLocalPosition({0, 0, row.centreZ});
    auto& field = fieldObj.AddComponent<game::FieldController>();
    field.level = &level;
    field.type = row.type;
    // The margin is added once to the whole width, so half of it shows on each side: the unit
    // field's frame is 1.3 * 3 + 0.2 = 4.1 wide. Its top lies at -0.02, between the ground's top
    // at -0.05 and the tiles' at 0, so no two of these faces coincide.
    Part(fieldObj, "Frame", MeshKind::Box, {0, kCell.frameY, 0},
         {pitch * static_cast<float>(columns) + kCell.frameMargin, kCell.frameThickness,
          pitch * static_cast<float>(rows) + kCell.frameMargin},
         Mat(name + " frame", row.frame));
    // Authored order: rows from the camera side away, each row left to right.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int i = r * columns + c;
            SceneObject& cellObj = levelRoot.world().CreateObject("Cell " + std::to_string(i), &fieldObj);
            // Centres the grid on the field's origin for odd and even counts alike: three columns
            // at pitch 1.3 give x = -1.3, 0, 1.3, and two rows at 1.15 give z = -0.575, 0.575.
            float x = (static_cast<float>(c) - (columns - 1) * 0.5f) * pitch;
            float z = (static_cast<float>(r) - (rows - 1) * 0.5f) * pitch;
            cellObj.transform().SetLocalPosition({x, 0, z});
            cellObj.SetLayer(LayerIndex(Layer::BoardTarget));
            auto& rend = cellObj.AddComponent<engine::MeshRenderer>();
            rend.mesh = MeshKind::Box;
            rend.meshOffset = {0, kCell.tileY, 0};
            rend.meshSize = {pitch * kCell.tileShare, kCell.tileThickness, pitch * kCell.tileShare};
            rend.SetSharedMaterial(CellEmpty());
            auto& col = cellObj.AddComponent<engine::BoxCollider>();
            // A share below 1 keeps neighbouring targets apart: at pitch 1.3 each is 1.248 wide,
            // which leaves a gap of 0.052 where the ray reaches the ground.
            col.size = {pitch * kCell.targetShare, kCell.targetHeight, pitch * kCell.targetShare};
            col.center = {0, kCell.targetCentreY, 0};
            auto& cell = cellObj.AddComponent<game::CellController>();
            cell.deps = deps;
            cell.col = &col;
            cell.rend = &rend;
            field.cells.emplace_back(&cell);
        }
}

engine::AnimatorControllerRef StartButtonController() {
    // Built on the first call and then shared, so a change to this controller reaches every
    // animator that uses it.
    static const engine::AnimatorControllerRef c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = "StartButton";
        ctl->AddState({"idle", 1.2f, 1, 0, true, {}});
        // Pressed: a short bump, then the control shrinks away for the fight.
        engine::AnimatorState pressed{"pressed", 0.3f, 1, 0, false, {}};
        // The last key falls at 0.3, the state's own length, so the scale is already 0 when the
        // flat curve of "gone" takes over and nothing jumps.
        pressed.scale = engine::AnimationCurve({{0, 1, 0, 2}, {0.08f, 1.12f, 0, 0}, {0.3f, 0, -6, 0}});
        ctl->AddState(pressed);
        engine::AnimatorState gone{"gone", 1, 1, 0, true, {}};
        gone.scale = engine::AnimationCurve({{0, 0, 0, 0}});
        ctl->AddState(gone);
        // Only "idle" answers the trigger, so firing it again during the press starts nothing new,
        // and no transition leads out of "gone".
        ctl->AddTriggerTransition("idle", "pressed", "start");
        ctl->AddEndTransition("pressed", "gone");
        return ctl;
    }();
    return c;
}

void BuildStartButton(SceneObject& levelRoot, game::LevelController& level) {
    const StartControlLook& look = kStartControl;
    SceneObject& b = levelRoot.world().CreateObject("StartButton", &levelRoot);
    b.transform().SetLocalPosition({0, 0, look.z});
    b.SetLayer(LayerIndex(Layer::BoardTarget));
    Part(b, "Plate", MeshKind::Box, look.platePos, look.plateSize, Mat("start plate", palette::kStartPlate));
    // The quarter turn lays the cone along z, and its 0.06 depth becomes its height: centred at
    // 0.27, it rests on the plate's top at 0.24.
    Part(b, "Arrow", MeshKind::Cone, look.arrowPos, look.arrowSize, Mat("start arrow", palette::kStartArrow),
         engine::math::Euler(90, 0, 0));
    auto& col = b.AddComponent<engine::BoxCollider>();
    col.size = look.targetSize;
    col.center = look.targetCentre;
    auto& anim = b.AddComponent<engine::Animator>();
    anim.SetController(StartButtonController());
    auto& button = b.AddComponent<game::PlayButton>();
    button.level = &level;
    button.col = &col;
    button.anim = &anim;
}

void BuildGround(SceneObject& levelRoot) {
    // Catches the pointer ray between and around the cells, so a dragged piece keeps
    // following the finger there (it hits no pointer target).
    SceneObject& g = levelRoot.world().CreateObject("Ground", &levelRoot);
    g.transform().SetLocalPosition(kBoardGround.pos);
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.mesh = MeshKind::Box;
    r.meshSize = kBoardGround.size;
    r.SetSharedMaterial(Mat("ground", palette::kGround));
    // Same size as the mesh and no offset, so the ray hits the ground exactly where it is drawn.
    auto& col = g.AddComponent<engine::BoxCollider>();
    col.size = kBoardGround.size;
}

}  // namespace

void BuildFields(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    BuildGround(levelRoot);
    // A further row in kFields would be built here too, but FieldOf tells only the first two
    // apart.
    for (const FieldRow& row : kFields) BuildField(levelRoot, level, deps, row);
    BuildStartButton(levelRoot, level);
}

void FillFieldAssets(game::GameSettings& s) {
    s.cellMaterials.empty = CellEmpty();
    s.cellMaterials.taken = Mat("cell taken", palette::kCellTaken, true);
    s.cellMaterials.canPlace = Mat("cell canPlace", palette::kCellCanPlace, true);
    s.cellMaterials.canMerge = Mat("cell canMerge", palette::kCellCanMerge, true);
    s.cellMaterials.cantMerge = Mat("cell cantMerge", palette::kCellCantMerge, true);
}

}  // namespace content
