#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

Rect UIPlacement::Bounds() const {
    if (!Rotated()) return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
    const Vector2 corners[4] = {ToScreen(rect.Min()), ToScreen({rect.x + rect.width, rect.y}), ToScreen(rect.Max()),
                                ToScreen({rect.x, rect.y + rect.height})};
    Vector2 mn = corners[0], mx = corners[0];
    for (const Vector2& c : corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

UIPlacement UIPlacement::Screen(const Vector2& screenSize, float canvasScale) {
    UIPlacement p;
    p.rect = {0, 0, screenSize.x, screenSize.y};
    p.scale = {canvasScale, canvasScale};
    return p;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* s = object().GetComponent<CanvasScaler>();
    return s && s->Enabled() ? s->ScaleFactorFor(world().ScreenSize()) : 1.0f;
}

Canvas* RectTransform::FindCanvas() const {
    for (SceneObject* o = &object(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

float RectTransform::CanvasScale() const {
    Canvas* c = FindCanvas();
    return c ? c->ScaleFactor() : 1.0f;
}

UIPlacement RectTransform::PlaceIn(const UIPlacement& parent) const {
    const Rect& pr = parent.rect;
    // Offsets and sizes are in the parent's units: canvas units times the ancestors' scales.
    const Vector2 k = parent.scale;
    const Vector2 psize{pr.width, pr.height};
    const Vector2 amin = pr.Min() + psize * anchorMin;
    const Vector2 amax = pr.Min() + psize * anchorMax;
    const Vector3 ls = transform().LocalScale();
    const Vector2 size = ((amax - amin) + sizeDelta * k) * Vector2(ls.x, ls.y);
    const Vector2 pivotAt = amin + (amax - amin) * pivot + anchoredPosition * k;

    UIPlacement out = parent;
    out.rect = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    out.scale = k * Vector2(ls.x, ls.y);
    // The rotation about z turns the element and its subtree about its pivot: the frame of
    // the parent after a turn about that point of the parent's layout space.
    const Vector3 x = transform().LocalRotation() * Vector3(1, 0, 0);
    if (x.y != 0) {
        const float len = std::hypot(x.x, x.y);
        const Vector2 r = len > 0 ? Vector2(x.x, x.y) / len : Vector2(1, 0);
        const Vector2 turnedPivot{r.x * pivotAt.x - r.y * pivotAt.y, r.y * pivotAt.x + r.x * pivotAt.y};
        out.offset = parent.ToScreen(pivotAt - turnedPivot);
        out.axis = {parent.axis.x * r.x - parent.axis.y * r.y, parent.axis.y * r.x + parent.axis.x * r.y};
    }
    if (const RectMask* mask = object().GetComponent<RectMask>(); mask && mask->Enabled()) {
        const Rect own = out.Bounds();
        out.clip = out.clipped ? out.clip.Intersect(own) : own;
        out.clipped = true;
    }
    return out;
}

UIPlacement RectTransform::ParentPlacement() const {
    // The canvas object stands for the whole screen, and so does a parent that is no UI
    // rectangle (a parent canvas's own rectangle is the screen).
    SceneObject* p = object().Parent();
    if (p)
        if (RectTransform* prt = p->GetComponent<RectTransform>()) return prt->Placement();
    return UIPlacement::Screen(world().ScreenSize(), CanvasScale());
}

UIPlacement RectTransform::Placement() const {
    if (Canvas* c = object().GetComponent<Canvas>()) return UIPlacement::Screen(world().ScreenSize(), c->ScaleFactor());
    return PlaceIn(ParentPlacement());
}

Vector2 RectTransform::ScreenPivot() const {
    const UIPlacement p = Placement();
    return p.ToScreen(p.rect.Min() + Vector2(p.rect.width, p.rect.height) * pivot);
}

void RectTransform::SetScreenPivot(const Vector2& screen) {
    // The pivot moves with the anchored position in the parent's layout space, which the
    // parent's frame turns on its way to the screen: turn the move back, then unscale it.
    const UIPlacement parent = ParentPlacement();
    const Vector2 move = parent.ToLayout(screen) - parent.ToLayout(ScreenPivot());
    Vector2 k = parent.scale;
    if (k.x == 0) k.x = 1;
    if (k.y == 0) k.y = 1;
    anchoredPosition += move / k;
}

void RectTransform::SetParentKeepScreenPosition(SceneObject* parent) {
    Vector2 p = ScreenPivot();
    transform().SetParent(parent ? &parent->transform() : nullptr, false);
    SetScreenPivot(p);
}

}  // namespace engine
