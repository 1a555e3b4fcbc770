#pragma once
// Named pictures for images, drawn as a few flat shapes inside the image's rectangle: content
// registers them once per run (weapon icons, stars), and an Image whose `sprite` names one
// draws its shapes, tinted by the image's colour and alpha. Names not registered keep the
// built-in meaning ("" a rectangle, "circle", anything else a rounded rectangle).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct SpriteShape {
    enum class Kind { Box, Rounded, Ellipse };
    Kind kind = Kind::Box;
    Vector2 min{0, 0}, max{1, 1};  // fractions of the image's rectangle
    Color color{1, 1, 1, 1};       // multiplied by the image's colour
    float corner = 0;              // rounded boxes: fraction of the rectangle's smaller side
};

class SpriteLibrary {
public:
    static void Register(const std::string& name, std::vector<SpriteShape> shapes);
    // The shapes of a registered sprite, or null.
    static const std::vector<SpriteShape>* Find(std::string_view name);
};

}  // namespace engine
