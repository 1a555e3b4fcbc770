/*
 * Keeps one table for the whole run, from sprite name to shapes.
 */
#include "engine/ui/SpriteLibrary.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::vector<SpriteShape>, std::less<>>& Sprites() {
    static std::map<std::string, std::vector<SpriteShape>, std::less<>> sprites;
    return sprites;
}
}  // namespace

void SpriteLibrary::Register(const std::string& name, std::vector<SpriteShape> shapes) {
    // Registering a name again replaces its shapes, which also changes what a pointer Find gave
    // out earlier for that name shows.
    Sprites()[name] = std::move(shapes);
}

const std::vector<SpriteShape>* SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& s = Sprites();
    auto it = s.find(name);
    return it == s.end() ? nullptr : &it->second;
}

}  // namespace engine
