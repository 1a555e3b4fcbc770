#include "content/board/Board.h"

#include <string>

#include "content/Layers.h"
#include "content/MeshParts.h"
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

constexpr int kUnitColumns = 3, kUnitRows = 3;    // 9 groups of at most 4 fighters: within 55 slots
constexpr int kWeaponColumns = 3, kWeaponRows = 2;
constexpr float kUnitPitch = 1.3f, kWeaponPitch = 1.15f;
constexpr float kUnitFieldZ = 1.7f;     // centre of the unit field
constexpr float kWeaponFieldZ = -1.75f; // centre of the weapon field
constexpr float kStartZ = -3.45f;

MaterialRef CellEmpty() { return Mat("cell empty", {0.86f, 0.82f, 0.7f}, true); }

void BuildField(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps,
                const std::string& name, game::MergeableType type, int columns, int rows, float pitch, float centreZ) {
    SceneObject& fieldObj = levelRoot.world().CreateObject(name, &levelRoot);
    fieldObj.transform().SetLocalPosition({0, 0, centreZ});
    auto& field = fieldObj.AddComponent<game::FieldController>();
    field.level = &level;
    field.type = type;
    // Authored order: rows from the camera side away, each row left to right.
    Color frame = type == game::MergeableType::unit ? Color(0.36f, 0.3f, 0.24f) : Color(0.3f, 0.32f, 0.36f);
    Part(fieldObj, "Frame", MeshKind::Box, {0, -0.06f, 0},
         {pitch * static_cast<float>(columns) + 0.2f, 0.08f, pitch * static_cast<float>(rows) + 0.2f},
         Mat(name + " frame", frame));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int i = r * columns + c;
            SceneObject& cellObj = levelRoot.world().CreateObject("Cell " + std::to_string(i), &fieldObj);
            float x = (static_cast<float>(c) - (columns - 1) * 0.5f) * pitch;
            float z = (static_cast<float>(r) - (rows - 1) * 0.5f) * pitch;
            cellObj.transform().SetLocalPosition({x, 0, z});
            cellObj.SetLayer(LayerIndex(Layer::BoardTarget));
            auto& rend = cellObj.AddComponent<engine::MeshRenderer>();
            rend.mesh = MeshKind::Box;
            rend.meshOffset = {0, -0.02f, 0};
            rend.meshSize = {pitch * 0.92f, 0.04f, pitch * 0.92f};
            rend.SetSharedMaterial(CellEmpty());
            // Tall enough that a tap on the piece standing in the cell lands on the cell.
            auto& col = cellObj.AddComponent<engine::BoxCollider>();
            col.size = {pitch * 0.96f, 0.6f, pitch * 0.96f};
            col.center = {0, 0.26f, 0};
            auto& cell = cellObj.AddComponent<game::CellController>();
            cell.deps = deps;
            cell.col = &col;
            cell.rend = &rend;
            field.cells.emplace_back(&cell);
        }
}

engine::AnimatorControllerRef StartButtonController() {
    static const engine::AnimatorControllerRef c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = "StartButton";
        ctl->AddState({"idle", 1.2f, 1, 0, true, {}});
        // Pressed: a short bump, then the control shrinks away for the fight.
        engine::AnimatorState pressed{"pressed", 0.3f, 1, 0, false, {}};
        pressed.scale = engine::AnimationCurve({{0, 1, 0, 2}, {0.08f, 1.12f, 0, 0}, {0.3f, 0, -6, 0}});
        ctl->AddState(pressed);
        engine::AnimatorState gone{"gone", 1, 1, 0, true, {}};
        gone.scale = engine::AnimationCurve({{0, 0, 0, 0}});
        ctl->AddState(gone);
        ctl->AddTriggerTransition("idle", "pressed", "start");
        ctl->AddEndTransition("pressed", "gone");
        return ctl;
    }();
    return c;
}

void BuildStartButton(SceneObject& levelRoot, game::LevelController& level) {
    SceneObject& b = levelRoot.world().CreateObject("StartButton", &levelRoot);
    b.transform().SetLocalPosition({0, 0, kStartZ});
    b.SetLayer(LayerIndex(Layer::BoardTarget));
    Part(b, "Plate", MeshKind::Box, {0, 0.12f, 0}, {2.4f, 0.24f, 0.8f}, Mat("start plate", {0.2f, 0.72f, 0.3f}));
    Part(b, "Arrow", MeshKind::Cone, {0, 0.27f, 0}, {0.34f, 0.08f, 0.34f}, Mat("start arrow", {0.95f, 0.97f, 0.9f}),
         engine::math::Euler(90, 0, 0));
    auto& col = b.AddComponent<engine::BoxCollider>();
    col.size = {2.4f, 0.5f, 0.8f};
    col.center = {0, 0.2f, 0};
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
    g.transform().SetLocalPosition({0, -0.15f, 0.6f});
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.mesh = MeshKind::Box;
    r.meshSize = {9, 0.2f, 13};
    r.SetSharedMaterial(Mat("ground", {0.42f, 0.62f, 0.34f}));
    auto& col = g.AddComponent<engine::BoxCollider>();
    col.size = {9, 0.2f, 13};
}

}  // namespace

void BuildFields(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    BuildGround(levelRoot);
    BuildField(levelRoot, level, deps, "UnitField", game::MergeableType::unit, kUnitColumns, kUnitRows, kUnitPitch,
               kUnitFieldZ);
    BuildField(levelRoot, level, deps, "WeaponField", game::MergeableType::weapon, kWeaponColumns, kWeaponRows,
               kWeaponPitch, kWeaponFieldZ);
    BuildStartButton(levelRoot, level);
}

void FillFieldAssets(game::GameSettings& s) {
    s.cellMaterials.empty = CellEmpty();
    s.cellMaterials.taken = Mat("cell taken", {0.6f, 0.55f, 0.46f}, true);
    s.cellMaterials.canPlace = Mat("cell canPlace", {0.45f, 0.88f, 0.45f}, true);
    s.cellMaterials.canMerge = Mat("cell canMerge", {1.0f, 0.86f, 0.15f}, true);
    s.cellMaterials.cantMerge = Mat("cell cantMerge", {0.92f, 0.3f, 0.28f}, true);
}

}  // namespace content
