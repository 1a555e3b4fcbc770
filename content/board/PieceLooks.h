#pragma once
// The pieces' tables, read by the piece templates (Pieces.cpp): the unit pieces' base and
// figures, the weapon pieces' stand, and each weapon kind's model as rows of parts with its
// grip, effect point, colliders and size in hand.
#include <optional>
#include <span>

#include "content/Palette.h"
#include "content/presentation/ParticleLook.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "game/core/Enums.h"

namespace content {

inline constexpr int kPieceLevels = 4;

// A part's material. The first two depend on the piece: its level's accent ("accent <level>",
// shared by every piece of that level) and a unit kind's own colour ("<kind> base"); the rest
// are one shared material each, named in kFinishes.
enum class Finish { accent, unitColor, wood, steel, gunmetal, iron, bladeGold, hammerGold, gem, plinth };

struct FinishRow {
    Finish finish;
    const char* material;
    engine::Color color;
};

// clang-format off
inline constexpr FinishRow kFinishes[] = {
    {Finish::wood,       "wood",        palette::kWood},
    {Finish::steel,      "steel",       palette::kSteel},
    {Finish::gunmetal,   "gunmetal",    palette::kGunmetal},
    {Finish::iron,       "iron",        palette::kIron},
    {Finish::bladeGold,  "blade gold",  palette::kBladeGold},
    {Finish::hammerGold, "hammer gold", palette::kHammerGold},
    {Finish::gem,        "gem",         palette::kGem},
    {Finish::plinth,     "plinth",      palette::kPlinth},
};
// clang-format on

// A mesh part of a piece, in the piece's frame.
struct PiecePart {
    const char* name;
    engine::MeshKind mesh;
    engine::Vector3 pos, size;
    Finish finish;
};

// Where a piece's star badge is pinned, in the piece's own frame (+z faces the camera): low on
// the front rim of its base or plinth. Seen from the merge camera's steep angle a point above a
// piece lands over the piece behind it; a point on the rim stays on the piece's own cell.
struct BadgeAnchor {
    float height, front;
};

// Unit pieces: a group of fighters on a round base in the kind's colour, ringed in the level's
// accent; one more figure per level (the figures are the piece's fighters), each a bigger build.
struct UnitPieceLook {
    PiecePart base, ring;
    float growthPerLevel;  // a figure's build grows by this per level
    float figureScale;     // a figure's size against the fighters' rig
    int crowdFrom;         // from this many figures on, they stand smaller ...
    float crowdScale;      // ... by this factor, to fit on the base
    BadgeAnchor badge;
    // Where the figures stand, by how many there are (1..4): a small group on the base.
    engine::Vector3 spots[kPieceLevels][kPieceLevels];
};

// clang-format off
inline constexpr UnitPieceLook kUnitPiece{
    .base = {"Base", engine::MeshKind::Cylinder, {0, 0.03f, 0},  {0.95f, 0.06f, 0.95f}, Finish::unitColor},
    .ring = {"Ring", engine::MeshKind::Cylinder, {0, 0.065f, 0}, {0.7f, 0.02f, 0.7f},   Finish::accent},
    .growthPerLevel = 0.12f,
    .figureScale = 0.9f,
    .crowdFrom = 3,
    .crowdScale = 0.85f,
    .badge = {0.08f, 0.5f},
    .spots = {
        {{0, 0.07f, 0}},
        {{-0.17f, 0.07f, 0}, {0.17f, 0.07f, 0}},
        {{-0.2f, 0.07f, -0.12f}, {0.2f, 0.07f, -0.12f}, {0, 0.07f, 0.17f}},
        {{-0.2f, 0.07f, -0.2f}, {0.2f, 0.07f, -0.2f}, {-0.2f, 0.07f, 0.2f}, {0.2f, 0.07f, 0.2f}},
    },
};
// clang-format on

// The unit kinds with pieces, in the order of their merge chains, each in its own colour (its
// fighters' tunic).
struct UnitPieceKind {
    game::UnitType type;
    engine::Color color;
};
inline constexpr UnitPieceKind kUnitPieceKinds[] = {
    {game::UnitType::viking, palette::kViking},
    {game::UnitType::centurion, palette::kCenturion},
    {game::UnitType::samurai, palette::kSamurai},
    {game::UnitType::army, palette::kArmy},
};

// Weapon pieces: the weapon's model standing on a plinth. The same model, shrunk, is the
// weapon a fighter holds, its stand hidden.
struct WeaponPieceLook {
    PiecePart plinth, trim;
    engine::Vector3 modelPos;              // where the model stands on the plinth
    float scaleBase, scalePerLevel;        // the model's scale on the board, growing per level
    float heldLength, heldGrowthPerLevel;  // in hand: about this long, this much longer per level
    float mass;                            // the weapon's body, once it falls loose
    BadgeAnchor badge;
};

// clang-format off
inline constexpr WeaponPieceLook kWeaponPiece{
    .plinth = {"Plinth", engine::MeshKind::Box, {0, 0.04f, 0},  {0.8f, 0.08f, 0.8f},   Finish::plinth},
    .trim   = {"Trim",   engine::MeshKind::Box, {0, 0.085f, 0}, {0.62f, 0.02f, 0.62f}, Finish::accent},
    .modelPos = {0, 0.1f, 0},
    .scaleBase = 0.85f,
    .scalePerLevel = 0.13f,
    .heldLength = 0.5f,
    .heldGrowthPerLevel = 0.1f,
    .mass = 2,
    .badge = {0.1f, 0.42f},
};
// clang-format on

// From this merge level on, a weapon's metal parts (those with a gilded finish) turn gold.
inline constexpr int kGildedFrom = 2;

// A part of a weapon's model, at the model's scale 1.
struct WeaponPart {
    const char* name;
    engine::MeshKind mesh;
    engine::Vector3 pos, size;
    Finish finish;
    std::optional<Finish> gilded{};  // the finish from kGildedFrom on
    int fromLevel = 0;               // the part is there from this merge level on
    bool alongZ = false;             // turned to lie along the model's z (a barrel, a scope)
    bool stand = false;              // part of the stand: shown on the board only
};

struct WeaponBox {
    engine::Vector3 center, size;
};

struct WeaponModel {
    game::WeaponType type;
    std::span<const WeaponPart> parts;
    engine::Vector3 grip;                 // where the hand holds it
    const char* effectPoint;              // the point its flash or blow plays on, if any
    engine::Vector3 effectPos;
    const ParticleLook* effect;
    std::span<const WeaponBox> colliders;
    // An upright model (blade or haft up) is turned by the hand's grip to point forwards; a
    // lying one (the rifle) already points along the hand's +z.
    bool upright;
    // Its size in hand: the model's length (at scale 1, about the extent of its parts) shows as
    // the held length times heldStretch. A weapon that scales its own object once in a hand
    // (ownScale: the rifle's 1.5) is shrunk by that much more.
    float length, heldStretch, ownScale;
};

namespace weapon_parts {
using engine::MeshKind;

// clang-format off
// Sword: upright blade, cross guard, grip, pommel.
inline constexpr WeaponPart kSword[] = {
    {.name = "Grip",   .mesh = MeshKind::Cylinder, .pos = {0, 0.12f, 0},     .size = {0.06f, 0.2f, 0.06f},   .finish = Finish::wood},
    {.name = "Pommel", .mesh = MeshKind::Sphere,   .pos = {0, 0.02f, 0},     .size = {0.09f, 0.09f, 0.09f},  .finish = Finish::accent},
    {.name = "Guard",  .mesh = MeshKind::Box,      .pos = {0, 0.24f, 0},     .size = {0.36f, 0.05f, 0.07f},  .finish = Finish::accent},
    {.name = "Blade",  .mesh = MeshKind::Box,      .pos = {0, 0.62f, 0},     .size = {0.1f, 0.72f, 0.025f},  .finish = Finish::steel,
     .gilded = Finish::bladeGold},
    {.name = "Tip",    .mesh = MeshKind::Cone,     .pos = {0, 1.02f, 0},     .size = {0.1f, 0.1f, 0.025f},   .finish = Finish::steel,
     .gilded = Finish::bladeGold},
    {.name = "Gem",    .mesh = MeshKind::Sphere,   .pos = {0, 0.24f, 0.04f}, .size = {0.06f, 0.06f, 0.06f},  .finish = Finish::gem,
     .fromLevel = 3},
};
inline constexpr WeaponBox kSwordBoxes[] = {{{0, 0.55f, 0}, {0.14f, 1.0f, 0.05f}}};

// Rifle: stock and barrel lying across, raised on a rest.
inline constexpr WeaponPart kRifle[] = {
    {.name = "Rest",     .mesh = MeshKind::Box,      .pos = {0, 0.08f, 0},     .size = {0.08f, 0.16f, 0.08f}, .finish = Finish::gunmetal,
     .stand = true},
    {.name = "Stock",    .mesh = MeshKind::Box,      .pos = {0, 0.2f, -0.22f}, .size = {0.12f, 0.14f, 0.36f}, .finish = Finish::wood},
    {.name = "Body",     .mesh = MeshKind::Box,      .pos = {0, 0.22f, 0.05f}, .size = {0.1f, 0.1f, 0.24f},   .finish = Finish::gunmetal},
    {.name = "Barrel",   .mesh = MeshKind::Cylinder, .pos = {0, 0.24f, 0.42f}, .size = {0.05f, 0.55f, 0.05f}, .finish = Finish::gunmetal,
     .alongZ = true},
    {.name = "Magazine", .mesh = MeshKind::Box,      .pos = {0, 0.12f, 0.08f}, .size = {0.06f, 0.12f, 0.08f}, .finish = Finish::accent},
    {.name = "Scope",    .mesh = MeshKind::Cylinder, .pos = {0, 0.32f, 0.06f}, .size = {0.06f, 0.2f, 0.06f},  .finish = Finish::accent,
     .fromLevel = 1, .alongZ = true},
    {.name = "Muzzle",   .mesh = MeshKind::Cylinder, .pos = {0, 0.24f, 0.72f}, .size = {0.08f, 0.08f, 0.08f}, .finish = Finish::accent,
     .fromLevel = 3, .alongZ = true},
};
inline constexpr WeaponBox kRifleBoxes[] = {{{0, 0.22f, 0.15f}, {0.12f, 0.16f, 1.1f}}};

// Hammer: handle with a big head on top.
inline constexpr WeaponPart kHammer[] = {
    {.name = "Handle", .mesh = MeshKind::Cylinder, .pos = {0, 0.32f, 0}, .size = {0.07f, 0.64f, 0.07f}, .finish = Finish::wood},
    {.name = "Head",   .mesh = MeshKind::Box,      .pos = {0, 0.72f, 0}, .size = {0.44f, 0.24f, 0.24f}, .finish = Finish::iron,
     .gilded = Finish::hammerGold},
    {.name = "Band",   .mesh = MeshKind::Box,      .pos = {0, 0.72f, 0}, .size = {0.1f, 0.26f, 0.26f},  .finish = Finish::accent},
    {.name = "Spike",  .mesh = MeshKind::Cone,     .pos = {0, 0.9f, 0},  .size = {0.1f, 0.14f, 0.1f},   .finish = Finish::accent,
     .fromLevel = 3},
};
// Its head and its handle.
inline constexpr WeaponBox kHammerBoxes[] = {{{0, 0.72f, 0}, {0.44f, 0.24f, 0.24f}}, {{0, 0.32f, 0}, {0.07f, 0.64f, 0.07f}}};
// clang-format on
}  // namespace weapon_parts

// clang-format off
// The weapon kinds that come out of the portal, in the order of their merge chains (melee is
// a fighter's bare hands). A hammer shows a tenth longer in hand than the others.
inline constexpr WeaponModel kWeaponModels[] = {
//   type                      parts                  grip               effect point    effect pos          effect                         colliders                   upright length stretch own
    {game::WeaponType::sword,  weapon_parts::kSword,  {0, 0.12f, 0},     nullptr,        {},                 nullptr,                       weapon_parts::kSwordBoxes,  true,   1.1f,  1,      1},
    {game::WeaponType::rifle,  weapon_parts::kRifle,  {0, 0.2f, -0.04f}, "Muzzle Point", {0, 0.24f, 0.72f},  &particle_looks::kMuzzleFlash, weapon_parts::kRifleBoxes,  false,  1.1f,  1,      1.5f},
    {game::WeaponType::hammer, weapon_parts::kHammer, {0, 0.16f, 0},     "Head Point",   {0, 0.72f, 0},      &particle_looks::kHammerDust,  weapon_parts::kHammerBoxes, true,   0.95f, 1.1f,   1},
};
// clang-format on

}  // namespace content
