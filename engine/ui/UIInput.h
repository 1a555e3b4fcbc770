#pragma once
// Hit tests of the screen-space UI. The topmost element is the last one drawn: canvases by
// sorting order, then hierarchy order (later siblings on top).
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIInput {
public:
    // The topmost UI element on the point: an object with an active, enabled raycast-target
    // graphic, or one of `areas` (rectangles that catch the pointer without drawing), inside
    // its turned rectangle and not clipped away by a mask above it. Null where no UI is.
    // `canvases` is the caller's list (see ForEachInDrawOrder).
    static SceneObject* Raycast(World& world, const Vector2& screen, std::vector<Canvas*>& canvases,
                                const std::vector<Ref<RectTransform>>& areas = {});
    static SceneObject* Raycast(World& world, const Vector2& screen) {
        std::vector<Canvas*> canvases;
        return Raycast(world, screen, canvases);
    }
    static bool IsOverUI(World& world, const Vector2& screen) { return Raycast(world, screen) != nullptr; }

    // Visits every active canvas, then every active UI object below it, in draw order, each
    // with its placement, worked out once on the way down (RectTransform::PlaceIn). An object
    // with no RectTransform is visited with its canvas's placement, which its children start
    // from again. `canvases` is the caller's list, so a caller every frame allocates nothing.
    using Visitor = std::function<void(SceneObject&, const UIPlacement&)>;
    static void ForEachInDrawOrder(World& world, std::vector<Canvas*>& canvases, const Visitor& visit);
};

}  // namespace engine
