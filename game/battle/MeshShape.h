#pragma once
// The shape a mesh renderer draws: its primitive and the box it fills. Helmets and skins swap
// these rows, as the renderer has no meshes of its own to exchange.
#include "engine/Material.h"
#include "engine/Math.h"

namespace game {

struct MeshShape {
    engine::MeshKind kind = engine::MeshKind::Box;
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 offset{0, 0, 0};

    void ApplyTo(engine::MeshRenderer& r) const {
        r.mesh = kind;
        r.meshSize = size;
        r.meshOffset = offset;
    }
};

}  // namespace game
