#pragma once
// The enemy island as a table, read by BuildBattle (Island.cpp): its ground, where it slides
// and stops, where the enemies spawn, the volume that claims arriving fighters, and the enemy
// portal on it.
#include <span>

#include "content/MeshParts.h"
#include "content/Palette.h"
#include "engine/Math.h"

namespace content {

// The island waits out of view beyond the board and slides in along z at start, stopping
// where its front edge meets the ground's far end. The whole fight stays in the camera's view.
//
// Its ground holds the largest army the board makes where the formation stops. The triangle's
// tip is the root and its rows grow towards the portal: 9 pieces of 4 fighters fill 8 rows,
// 10.5 deep and from 6.5 left of the root to 4 right of it. The root stops the settings'
// enemyPortalEndDist (12.5) short of the portal, so the back row stands 2 in front of it and
// the tip 0.6 in from the front edge; the left side keeps about a metre to spare.
struct IslandLook {
    float frontZ;               // world: where its front edge stops, the far end of the board's ground
    engine::Vector3 size;
    float slide;                // how far beyond its stop it waits
    engine::Vector3 spawnZone;  // width along x, depth along z
    float spawnZ;               // world, once stopped: the zone's centre, 2.3 in from the front
    float portalZ;              // world, once stopped: the enemy portal, 1.5 in from the back
    float groundTop;            // the platform's top, a little below the board's
    float turfY, turfThickness, turfInset;  // the turf, smaller than the platform by the inset
    // Only player fighters reach the trigger volume (layers); it covers the island and reaches
    // a little over the approach, so fighters arriving anywhere at the front are claimed.
    float triggerHeight, triggerReach;
};

inline constexpr IslandLook kIsland{
    .frontZ = 7.1f,
    .size = {15.0f, 0.6f, 14.6f},
    .slide = 26.3f,
    .spawnZone = {6.0f, 0, 3.2f},
    .spawnZ = 9.4f,
    .portalZ = 20.2f,
    .groundTop = -0.05f,
    .turfY = -0.06f,
    .turfThickness = 0.04f,
    .turfInset = 0.3f,
    .triggerHeight = 1.5f,
    .triggerReach = 1.0f,
};

namespace island_parts {
inline constexpr float kFront = -kIsland.size.z / 2, kBack = kIsland.size.z / 2;  // island space
inline constexpr MaterialRow kRock{"island rock", palette::kIslandRock};
// clang-format off
// Rocks where no slot lies: the front corners beside the triangle's tip, the back right.
inline constexpr PartRow kRocks[] = {
    {"Rock",  engine::MeshKind::Sphere, {-5.6f, 0.1f, kFront + 1.6f}, {1.1f, 0.7f, 1.0f}, kRock},
    {"Rock2", engine::MeshKind::Sphere, {6.3f, 0.05f, kFront + 2.4f}, {0.7f, 0.45f, 0.6f}, kRock},
    {"Rock3", engine::MeshKind::Sphere, {6.2f, 0.1f, kBack - 2.0f},   {1.0f, 0.6f, 0.9f},  kRock},
};

// The enemy portal: a dark arch with a red vortex and spikes, nothing like the player's. Its
// direct children with meshes are what its destruction breaks into.
inline constexpr MaterialRow kPortalRock{"enemy portal rock", palette::kEnemyPortalRock};
inline constexpr MaterialRow kPortalGlow{"enemy portal glow", palette::kEnemyPortalGlow};
inline constexpr MaterialRow kPortalSpike{"enemy portal spike", palette::kEnemyPortalSpike};
inline constexpr PartRow kEnemyPortal[] = {
//   name       mesh                      pos                  size                 material      euler
    {"PillarL", engine::MeshKind::Box,      {-1.25f, 1.3f, 0},   {0.5f, 2.6f, 0.6f},  kPortalRock},
    {"PillarR", engine::MeshKind::Box,      {1.25f, 1.3f, 0},    {0.5f, 2.6f, 0.6f},  kPortalRock},
    {"Lintel",  engine::MeshKind::Box,      {0, 2.75f, 0},       {3.1f, 0.45f, 0.65f}, kPortalRock},
    {"Vortex",  engine::MeshKind::Cylinder, {0, 1.35f, 0},       {2.0f, 0.06f, 2.4f}, kPortalGlow, {90, 0, 0}},
    {"SpikeL",  engine::MeshKind::Cone,     {-1.25f, 2.95f, 0},  {0.35f, 0.8f, 0.35f}, kPortalSpike},
    {"SpikeR",  engine::MeshKind::Cone,     {1.25f, 2.95f, 0},   {0.35f, 0.8f, 0.35f}, kPortalSpike},
    {"SpikeM",  engine::MeshKind::Cone,     {0, 3.3f, 0},        {0.3f, 0.7f, 0.3f},  kPortalSpike},
};
// clang-format on
inline constexpr engine::Vector3 kEmbersPos{0, 1.3f, 0};  // in the vortex
}  // namespace island_parts

}  // namespace content
