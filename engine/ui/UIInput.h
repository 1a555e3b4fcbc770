#pragma once
// Hit tests of the screen-space UI. The topmost element is the last one drawn: canvases by
// sorting order, then hierarchy order (later siblings on top).
#include <functional>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIInput {
public:
    // The topmost active, enabled raycast-target graphic whose rectangle holds the point.
    static Graphic* Raycast(World& world, const Vector2& screen);
    static bool IsOverUI(World& world, const Vector2& screen) { return Raycast(world, screen) != nullptr; }

    // Visits every active canvas, then every active UI object below it, in draw order.
    static void ForEachInDrawOrder(World& world, const std::function<void(SceneObject&)>& visit);
    // The same with the caller's list for the canvases, so a caller every frame allocates nothing.
    static void ForEachInDrawOrder(World& world, std::vector<Canvas*>& canvases,
                                   const std::function<void(SceneObject&)>& visit);
};

}  // namespace engine
