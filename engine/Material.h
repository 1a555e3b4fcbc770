#pragma once
// Materials (shared assets with named colour and float properties) and mesh renderers.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Material {
public:
    std::string name;
    bool transparent = false;  // drawn after opaque ones, blended by alpha
    bool unlit = false;

    // Stable ids for property names ("_BaseColor" and so on), the same for the whole run.
    static int PropertyToId(const std::string& property);
    static int BaseColorId();

    Color GetColor(int id) const;
    void SetColor(int id, const Color& c) { colors_[id] = c; }
    bool HasColor(int id) const { return colors_.count(id) != 0; }
    float GetFloat(int id) const;
    void SetFloat(int id, float v) { floats_[id] = v; }
    bool HasFloat(int id) const { return floats_.count(id) != 0; }

    // Convenience for the main colour.
    Color color() const { return GetColor(BaseColorId()); }
    void SetMainColor(const Color& c) { SetColor(BaseColorId(), c); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, float> floats_;
};
using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color c, bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->transparent = transparent;
    m->SetMainColor(c);
    return m;
}

enum class MeshKind { None, Box, Sphere, Capsule, Cylinder, Plane, Cone };

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    // Local offset and size of the mesh within the object (a unit mesh scaled by size).
    Vector3 meshOffset{0, 0, 0};
    Vector3 meshSize{1, 1, 1};

    const MaterialRef& SharedMaterial() const { return shared_; }
    // Assigning a material makes it the renderer's material; any own instance is dropped.
    void SetSharedMaterial(MaterialRef m) { shared_ = std::move(m); }
    // The renderer's own instance: a copy of its material made at the first use, which from
    // then on is the renderer's material; other renderers and the asset are untouched.
    Material& MaterialInstance();
    bool HasOwnInstance() const { return ownInstance_ && shared_ == ownInstance_; }

private:
    MaterialRef shared_;
    MaterialRef ownInstance_;
};

}  // namespace engine
