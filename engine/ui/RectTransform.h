#pragma once
// Screen-space UI rectangles. A RectTransform sits on a UI object whose ancestors lead up to a
// Canvas. Anchors are fractions of the parent rectangle; anchoredPosition and sizeDelta are in
// canvas units (screen pixels divided by the canvas scale). Screen points are pixels from the
// bottom-left, y up.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in screen pixels, with the scales of this object and its UI ancestors.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screen) const { return ScreenRect().Contains(screen); }
    // The pivot point in screen pixels (the UI element's "world" position).
    Vector2 ScreenPivot() const;
    // Moves the element so that its pivot lands on the screen point.
    void SetScreenPivot(const Vector2& screen);
    // Re-parents under another UI element (or canvas object), keeping the screen position.
    void SetParentKeepScreenPosition(SceneObject* parent);
    // Places by anchors alone: both anchors at a point of the parent (0..1), offset zero.
    void PinToParentPoint(const Vector2& normalized) {
        anchorMin = anchorMax = normalized;
        anchoredPosition = {0, 0};
    }
    Canvas* FindCanvas() const;
    float CanvasScale() const;
    // The local scales of this element and its UI ancestors below the canvas, multiplied: a
    // scaled panel scales its whole subtree (offsets, sizes and text), so a panel can pop in
    // and out by its scale alone.
    Vector2 HierarchyScale() const;
    Vector2 ParentHierarchyScale() const;
    // Rectangle of the parent in screen pixels (the canvas: the whole screen).
    Rect ParentScreenRect() const;

    // Stretch helper: fill the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// A screen-space overlay canvas: its rectangle is the whole screen. Scales its content from a
// reference resolution, blending between matching width (0) and height (1).
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float ScaleFactor() const;
};

}  // namespace engine
