#pragma once
// The board's table, read by Fields.cpp: the two merge fields, their cells, the start control
// and the ground, in the board's frame (+z away from the camera).
#include "content/Palette.h"
#include "engine/Math.h"
#include "game/core/Enums.h"

namespace content {

// A merge field: a frame of cells, rows from the camera side away, each row left to right.
struct FieldRow {
    const char* name;
    game::MergeableType type;
    int columns, rows;
    float pitch;    // from one cell's centre to the next
    float centreZ;  // the field's centre on the board
    engine::Color frame;
};

// clang-format off
inline constexpr FieldRow kFields[] = {
//   name           type                           cols rows pitch  centre z  frame
    // 9 groups of at most 4 fighters: within the formation's 55 slots.
    {"UnitField",   game::MergeableType::unit,     3,   3,   1.3f,  1.7f,     palette::kUnitFieldFrame},
    {"WeaponField", game::MergeableType::weapon,   3,   2,   1.15f, -1.75f,   palette::kWeaponFieldFrame},
};
// clang-format on

constexpr const FieldRow& FieldOf(game::MergeableType type) {
    return kFields[0].type == type ? kFields[0] : kFields[1];
}

// Every field's frame and cells, as parts of the pitch where they scale with it.
struct CellLook {
    float frameMargin;      // the frame reaches this far past the outer cells
    float frameY, frameThickness;
    float tileShare;        // a cell's tile covers this share of the pitch, leaving grooves
    float tileY, tileThickness;
    // The cell's pointer target, a little wider than its tile: tall enough that a tap on the
    // piece standing in the cell lands on the cell.
    float targetShare, targetHeight, targetCentreY;
};

inline constexpr CellLook kCell{
    .frameMargin = 0.2f,
    .frameY = -0.06f,
    .frameThickness = 0.08f,
    .tileShare = 0.92f,
    .tileY = -0.02f,
    .tileThickness = 0.04f,
    .targetShare = 0.96f,
    .targetHeight = 0.6f,
    .targetCentreY = 0.26f,
};

// The start control nearest the camera: a green plate with an arrow pointing up the board.
struct StartControlLook {
    float z;
    engine::Vector3 platePos, plateSize;
    engine::Vector3 arrowPos, arrowSize;
    engine::Vector3 targetCentre, targetSize;
};

inline constexpr StartControlLook kStartControl{
    .z = -3.45f,
    .platePos = {0, 0.12f, 0},
    .plateSize = {2.4f, 0.24f, 0.8f},
    .arrowPos = {0, 0.27f, 0},
    .arrowSize = {0.56f, 0.5f, 0.06f},
    .targetCentre = {0, 0.2f, 0},
    .targetSize = {2.4f, 0.5f, 0.8f},
};

// The ground under the whole board, drawn and hit by the pointer ray as one box.
struct GroundLook {
    engine::Vector3 pos, size;
};

inline constexpr GroundLook kBoardGround{{0, -0.15f, 0.6f}, {9, 0.2f, 13}};

}  // namespace content
