#pragma once
// Screen-space UI rectangles. A RectTransform sits on a UI object whose ancestors lead up to a
// Canvas. Anchors are fractions of the parent rectangle; anchoredPosition and sizeDelta are in
// canvas units (screen pixels divided by the canvas scale). Screen points are pixels from the
// bottom-left, y up. An element's local scale and its rotation about z (degrees, counter-
// clockwise on screen), both about its pivot, carry to its whole subtree; a RectMask clips it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The overlap of two rectangles (empty, width or height 0, where they do not meet).
    Rect Intersect(const Rect& o) const;
};

class Canvas;

// Where a UI element lies on screen, worked out from its canvas down. `rect` is the element's
// rectangle in its layout space: screen pixels as they would be with no rotation above or on
// the element. The frame (a rotation and an offset) takes layout points to screen points.
// `clip` is the screen rectangle left visible by the masks on the element and above it.
struct UIPlacement {
    Rect rect;
    Vector2 scale{1, 1};     // pixels per canvas unit of the element's contents: canvas and local scales
    Vector2 axis{1, 0};      // (cos, sin) of the frame's rotation
    Vector2 offset{0, 0};    // the screen point of layout point (0, 0)
    bool clipped = false;
    Rect clip;

    Vector2 ToScreen(const Vector2& p) const { return {axis.x * p.x - axis.y * p.y + offset.x, axis.y * p.x + axis.x * p.y + offset.y}; }
    Vector2 ToLayout(const Vector2& s) const {
        const Vector2 d = s - offset;
        return {axis.x * d.x + axis.y * d.y, -axis.y * d.x + axis.x * d.y};
    }
    bool Rotated() const { return axis.y != 0 || axis.x != 1; }
    // The screen point lies on the element: inside its turned rectangle and inside the clip.
    bool Contains(const Vector2& screen) const {
        return (!clipped || clip.Contains(screen)) && rect.Contains(ToLayout(screen));
    }
    // The smallest upright screen rectangle around the turned one.
    Rect Bounds() const;
    // The placement of a canvas's own object: the whole screen, at the canvas's scale.
    static UIPlacement Screen(const Vector2& screenSize, float canvasScale);
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // This element's placement inside its parent's: its rectangle from anchors, offsets and
    // size at the parent's scale, then its own scale and rotation about its pivot, and its own
    // mask's clip. The one rule of the layout; Placement and the draw-order walk both use it.
    UIPlacement PlaceIn(const UIPlacement& parent) const;
    // This element's placement, from its canvas down.
    UIPlacement Placement() const;

    // The rectangle on screen (for a turned element, the upright rectangle around it).
    Rect ScreenRect() const { return Placement().Bounds(); }
    bool ContainsScreenPoint(const Vector2& screen) const { return Placement().Contains(screen); }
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

    // Stretch helper: fill the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

private:
    // The placement this element's rectangle is laid out in: its parent's, or the screen's.
    UIPlacement ParentPlacement() const;
};

// A screen-space overlay canvas: its rectangle is the whole screen. Its content is in canvas
// units, turned into pixels by the CanvasScaler on its object (1 without one).
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float ScaleFactor() const;
};

}  // namespace engine
