/*
 * Turns names, colours and table rows into cached materials and child mesh objects, the row
 * overloads unpacking their row and forwarding to the full ones.
 */
#include "content/MeshParts.h"

#include <map>

#include "engine/Transform.h"
#include "engine/World.h"

namespace content {

engine::MaterialRef Mat(const std::string& name, engine::Color c, bool transparent) {
    static std::map<std::string, engine::MaterialRef> cache;
    auto it = cache.find(name);
    // The first call for a name decides its look: asking for "steel" in grey and later in red
    // returns the grey one both times, and a differing `transparent` is ignored too.
    if (it != cache.end()) return it->second;
    engine::MaterialRef m = engine::MakeMaterial(name, c, transparent);
    cache.emplace(name, m);
    return m;
}

engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, engine::MeshKind mesh,
                          engine::Vector3 pos, engine::Vector3 size, const engine::MaterialRef& mat,
                          engine::Quaternion rot) {
    engine::SceneObject& o = parent.world().CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(rot);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    // The size goes to the renderer, not the transform's scale, so objects parented to this part
    // are not stretched.
    r.meshSize = size;
    r.SetSharedMaterial(mat);
    return o;
}

engine::MaterialRef Mat(const MaterialRow& row) { return Mat(row.name, row.color); }

engine::SceneObject& Part(engine::SceneObject& parent, const PartRow& row) {
    return Part(parent, row.name, row.mesh, row.pos, row.size, Mat(row.material),
                engine::math::Euler(row.euler.x, row.euler.y, row.euler.z));
}

}  // namespace content
