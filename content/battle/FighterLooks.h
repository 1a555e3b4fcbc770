#pragma once
// The fighters' tables, read by BuildFighter (Fighters.cpp): each kind's look, and the body
// every kind shares. Sizes and positions are at scale 1; the builder scales them.
#include <span>

#include "content/Palette.h"
#include "content/battle/Fighters.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace content {

// A helmet choice: the helmet renderer's shape (in head-limb space) and where it sits.
struct HelmetRow {
    engine::MeshKind mesh;
    engine::Vector3 size;
    engine::Vector3 pos;
};

// A decoration fixed to the helmet (horns, crest, spikes), in helmet space.
struct TrimRow {
    const char* name;
    engine::MeshKind mesh;
    engine::Vector3 pos, size, euler;
    engine::Color color;
};

// Every kind reads at a glance from the battle camera: its own tunic colour, helmet shape
// and trim. Two tunic shades per kind and a few helmets give the variants; the first helmet
// is the one a fighter is made with.
struct FighterLook {
    FighterKind kind;
    const char* name;  // names its materials and its enemy template
    engine::Color tunic, tunicAlt, legs, arms, skin, helmet;
    std::span<const HelmetRow> helmets;
    std::span<const TrimRow> trims;
};

// What every fighter's body shares, whatever its kind.
struct FighterBody {
    float pairingRadius;          // the trigger capsule that pairs fighters; as tall as the figure
    float limbDensity;            // a limb body's mass per unit of its box's volume
    float blowImpulse;            // how hard a blow throws the limbs (the puppet force applier)
    engine::Vector3 chestDrawn;   // the chest drawn a little wider than its capsule collider
    engine::Vector3 broadChest;   // the armoured skin's chest, relative to the drawn one
    float contourWidth;           // the thin contour every fighter material starts with
};

inline constexpr FighterBody kFighterBody{
    .pairingRadius = 0.28f,
    .limbDensity = 600,
    .blowImpulse = 1.5f,
    .chestDrawn = {1.1f, 1, 1},
    .broadChest = {1.15f, 1, 1.2f},
    .contourWidth = 1.2f,
};

namespace fighter_parts {
using engine::MeshKind;
namespace p = palette;

// clang-format off
inline constexpr HelmetRow kVikingHelmets[] = {
    {MeshKind::Sphere,   {0.17f, 0.1f, 0.17f},  {0, 0.1f, 0}},
    {MeshKind::Sphere,   {0.18f, 0.13f, 0.18f}, {0, 0.1f, 0}},
};
inline constexpr TrimRow kVikingTrim[] = {
//   name     mesh            pos                   size                   euler         color
    {"HornL", MeshKind::Cone, {-0.085f, 0.05f, 0}, {0.04f, 0.11f, 0.04f}, {0, 0, 40},  p::kVikingHorn},
    {"HornR", MeshKind::Cone, {0.085f, 0.05f, 0},  {0.04f, 0.11f, 0.04f}, {0, 0, -40}, p::kVikingHorn},
};
inline constexpr HelmetRow kCenturionHelmets[] = {
    {MeshKind::Sphere,   {0.17f, 0.1f, 0.17f},  {0, 0.1f, 0}},
    {MeshKind::Sphere,   {0.17f, 0.12f, 0.19f}, {0, 0.1f, 0}},
};
inline constexpr TrimRow kCenturionTrim[] = {
    {"Crest", MeshKind::Box,  {0, 0.065f, 0},      {0.03f, 0.07f, 0.19f}, {0, 0, 0},   p::kCenturionCrest},
};
inline constexpr HelmetRow kSamuraiHats[] = {
    {MeshKind::Cone,     {0.3f, 0.08f, 0.3f},   {0, 0.13f, 0}},
    {MeshKind::Cone,     {0.25f, 0.1f, 0.25f},  {0, 0.135f, 0}},
};
inline constexpr HelmetRow kArmyHelmets[] = {
    {MeshKind::Sphere,   {0.19f, 0.09f, 0.19f}, {0, 0.1f, 0}},
    {MeshKind::Cylinder, {0.2f, 0.05f, 0.2f},   {0, 0.11f, 0}},
};
// Enemies: dark armour and grey-green skin, spiked helmets.
inline constexpr HelmetRow kBrawlerHelmets[] = {
    {MeshKind::Cone,     {0.16f, 0.16f, 0.16f}, {0, 0.12f, 0}},
    {MeshKind::Sphere,   {0.17f, 0.1f, 0.17f},  {0, 0.1f, 0}},
};
inline constexpr HelmetRow kSwordsmanHelmets[] = {
    {MeshKind::Sphere,   {0.18f, 0.12f, 0.18f}, {0, 0.1f, 0}},
};
inline constexpr TrimRow kSwordsmanTrim[] = {
    {"SpikeL", MeshKind::Cone, {-0.07f, 0.07f, 0}, {0.035f, 0.1f, 0.035f}, {0, 0, 20}, p::kSwordsmanSpike},
    {"SpikeR", MeshKind::Cone, {0.07f, 0.07f, 0},  {0.035f, 0.1f, 0.035f}, {0, 0, -20}, p::kSwordsmanSpike},
};
// clang-format on
}  // namespace fighter_parts

// One row per FighterKind, in its order.
// clang-format off
inline constexpr FighterLook kFighterLooks[] = {
//   kind                         name         tunic                       tunicAlt                       legs                      arms                        skin                 helmet
    {FighterKind::viking,         "viking",    palette::kViking,           palette::kVikingTunicDark,     palette::kVikingLegs,     palette::kSkinFair,         palette::kSkinFair,  palette::kVikingHelmet,
     fighter_parts::kVikingHelmets, fighter_parts::kVikingTrim},
    {FighterKind::centurion,      "centurion", palette::kCenturion,        palette::kCenturionTunicDark,  palette::kCenturionLegs,  palette::kSkinFair,         palette::kSkinFair,  palette::kCenturionHelmet,
     fighter_parts::kCenturionHelmets, fighter_parts::kCenturionTrim},
    {FighterKind::samurai,        "samurai",   palette::kSamurai,          palette::kSamuraiTunicDark,    palette::kSamuraiLegs,    palette::kSamurai,          palette::kSkinWarm,  palette::kSamuraiHat,
     fighter_parts::kSamuraiHats, {}},
    {FighterKind::army,           "army",      palette::kArmy,             palette::kArmyTunicDark,       palette::kArmyLegs,       palette::kArmy,             palette::kSkinTan,   palette::kArmyHelmet,
     fighter_parts::kArmyHelmets, {}},
    {FighterKind::enemyBrawler,   "brawler",   palette::kBrawlerTunic,     palette::kBrawlerTunicDark,    palette::kBrawlerLegs,    palette::kSkinEnemy,        palette::kSkinEnemy, palette::kBrawlerHelmet,
     fighter_parts::kBrawlerHelmets, {}},
    {FighterKind::enemySwordsman, "swordsman", palette::kSwordsmanTunic,   palette::kSwordsmanTunicRed,   palette::kSwordsmanLegs,  palette::kSwordsmanTunic,   palette::kSkinEnemy, palette::kSwordsmanHelmet,
     fighter_parts::kSwordsmanHelmets, fighter_parts::kSwordsmanTrim},
};
// clang-format on

constexpr const FighterLook& LookOf(FighterKind kind) { return kFighterLooks[static_cast<size_t>(kind)]; }

static_assert([] {
    for (size_t i = 0; i < std::size(kFighterLooks); ++i)
        if (static_cast<size_t>(kFighterLooks[i].kind) != i || kFighterLooks[i].helmets.empty()) return false;
    return true;
}(), "one look per fighter kind, in the kind's order, each with a helmet");

}  // namespace content
