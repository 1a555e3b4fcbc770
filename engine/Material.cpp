/*
 * Gives property names integer ids, looks up material values by id with white or 0 as fallback,
 * and clones a renderer's material when it first needs its own.
 */
#include "engine/Material.h"

namespace engine {

int Material::PropertyToId(const std::string& property) {
    static std::unordered_map<std::string, int> ids;
    auto it = ids.find(property);
    if (it != ids.end()) return it->second;
    int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(property, id);
    return id;
}

int Material::BaseColorId() {
    static const int id = PropertyToId("_BaseColor");
    return id;
}

Color Material::GetColor(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color(1, 1, 1, 1) : it->second;
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Material& MeshRenderer::MaterialInstance() {
    // SetSharedMaterial changes only shared_, so an older own instance stops matching and a new
    // clone replaces it here.
    if (!HasOwnInstance()) {
        ownInstance_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
        shared_ = ownInstance_;
    }
    return *ownInstance_;
}

}  // namespace engine
