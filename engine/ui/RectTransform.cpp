#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

float Canvas::ScaleFactor() const {
    Vector2 s = world().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1.0f;
    float lw = std::log2(s.x / referenceResolution.x);
    float lh = std::log2(s.y / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * math::Clamp01(matchWidthOrHeight));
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

Vector2 RectTransform::ParentHierarchyScale() const {
    Vector2 s{1, 1};
    if (object().GetComponent<Canvas>()) return s;
    for (SceneObject* o = object().Parent(); o && !o->GetComponent<Canvas>(); o = o->Parent()) {
        if (!o->GetComponent<RectTransform>()) break;
        Vector3 ls = o->transform().LocalScale();
        s *= Vector2(ls.x, ls.y);
    }
    return s;
}

Vector2 RectTransform::HierarchyScale() const {
    Vector3 ls = transform().LocalScale();
    return ParentHierarchyScale() * Vector2(ls.x, ls.y);
}

Rect RectTransform::ParentScreenRect() const {
    SceneObject* p = object().Parent();
    // The canvas object stands for the whole screen, and so does a parent that is no UI
    // rectangle (a parent canvas's own rectangle is the screen).
    if (p && !object().GetComponent<Canvas>())
        if (RectTransform* prt = p->GetComponent<RectTransform>()) return prt->ScreenRect();
    Vector2 s = world().ScreenSize();
    return {0, 0, s.x, s.y};
}

Rect RectTransform::ScreenRect() const {
    if (object().GetComponent<Canvas>()) {
        Vector2 s = world().ScreenSize();
        return {0, 0, s.x, s.y};
    }
    Rect pr = ParentScreenRect();
    // Offsets and sizes are in the parent's units: canvas units times the ancestors' scales.
    Vector2 k = ParentHierarchyScale() * CanvasScale();
    Vector2 amin = pr.Min() + Vector2(pr.width, pr.height) * anchorMin;
    Vector2 amax = pr.Min() + Vector2(pr.width, pr.height) * anchorMax;
    Vector2 size = (amax - amin) + sizeDelta * k;
    Vector2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition * k;
    Vector3 ls = transform().LocalScale();
    size *= Vector2(ls.x, ls.y);
    Vector2 mn = pivotPos - size * pivot;
    return {mn.x, mn.y, size.x, size.y};
}

Vector2 RectTransform::ScreenPivot() const {
    Rect r = ScreenRect();
    return r.Min() + Vector2(r.width, r.height) * pivot;
}

void RectTransform::SetScreenPivot(const Vector2& screen) {
    Vector2 now = ScreenPivot();
    Vector2 k = ParentHierarchyScale() * CanvasScale();
    if (k.x == 0) k.x = 1;
    if (k.y == 0) k.y = 1;
    anchoredPosition += (screen - now) / k;
}

void RectTransform::SetParentKeepScreenPosition(SceneObject* parent) {
    Vector2 p = ScreenPivot();
    transform().SetParent(parent ? &parent->transform() : nullptr, false);
    SetScreenPivot(p);
}

}  // namespace engine
