#pragma once
// The player's portal as a table, read by BuildPortal (Portal.cpp), in the portal's frame
// (+z away from the camera, on the board's far end).
#include <span>

#include "content/MeshParts.h"
#include "content/Palette.h"
#include "engine/Math.h"

namespace content {

struct PlayerPortalLook {
    float z;                                  // on the board
    std::span<const PartRow> arch;            // under "Arch", which closes at the battle view
    engine::Vector3 targetCentre, targetSize; // the tap that buys a piece
    engine::Vector3 throwPoint;               // where every throw starts, towards the camera
    engine::Vector3 particlesPos;             // the purchase sparks, in front of the vortex
    engine::Vector3 uiAnchor;                 // where the portal indicator is pinned, above the arch
};

namespace portal_parts {
inline constexpr MaterialRow kStone{"portal stone", palette::kPortalStone};
// clang-format off
inline constexpr PartRow kArch[] = {
//   name       mesh                      pos                 size                  material                                  euler
    {"PillarL", engine::MeshKind::Box,      {-1.05f, 1.1f, 0},  {0.4f, 2.2f, 0.5f},   kStone},
    {"PillarR", engine::MeshKind::Box,      {1.05f, 1.1f, 0},   {0.4f, 2.2f, 0.5f},   kStone},
    {"Lintel",  engine::MeshKind::Box,      {0, 2.35f, 0},      {2.6f, 0.35f, 0.55f}, kStone},
    {"Vortex",  engine::MeshKind::Cylinder, {0, 1.15f, 0.02f},  {1.7f, 0.06f, 2.0f},  {"portal vortex", palette::kPortalVortex}, {90, 0, 0}},
};
// clang-format on
}  // namespace portal_parts

inline constexpr PlayerPortalLook kPlayerPortal{
    .z = 4.9f,
    .arch = portal_parts::kArch,
    .targetCentre = {0, 1.3f, 0},
    .targetSize = {2.6f, 2.6f, 0.7f},
    .throwPoint = {0, 1.2f, -0.45f},
    .particlesPos = {0, 1.15f, -0.2f},
    .uiAnchor = {0, 3.0f, 0},
};

}  // namespace content
