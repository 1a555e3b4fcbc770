#pragma once
// Building blocks of the authored looks: shared materials by name and mesh parts as children.
#include <string>

#include "engine/Material.h"
#include "engine/SceneObject.h"

namespace content {

// The looks are written in these engine types throughout.
using engine::Color;
using engine::MaterialRef;
using engine::MeshKind;
using engine::SceneObject;
using engine::Vector3;

// Materials are shared per name, so every part of a look draws with one material.
engine::MaterialRef Mat(const std::string& name, engine::Color c, bool transparent = false);

// One mesh part as a child object of `parent`.
engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, engine::MeshKind mesh,
                          engine::Vector3 pos, engine::Vector3 size, const engine::MaterialRef& mat,
                          engine::Quaternion rot = engine::math::Identity());

// A shared material as a table row: its name and colour.
struct MaterialRow {
    const char* name;
    engine::Color color;
};
engine::MaterialRef Mat(const MaterialRow& row);

// A mesh part as a table row: in its parent's frame, turned by `euler` (degrees, as
// engine::math::Euler).
struct PartRow {
    const char* name;
    engine::MeshKind mesh;
    engine::Vector3 pos, size;
    MaterialRow material;
    engine::Vector3 euler{0, 0, 0};
};
engine::SceneObject& Part(engine::SceneObject& parent, const PartRow& row);

}  // namespace content
