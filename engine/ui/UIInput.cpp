#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
void Visit(SceneObject& obj, const UIPlacement& parent, const UIPlacement& canvas, const UIInput::Visitor& visit) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    const UIPlacement here = rt ? rt->PlaceIn(parent) : canvas;
    visit(obj, here);
    for (SceneObject* c : obj.Children()) Visit(*c, here, canvas, visit);
}

void CollectCanvases(SceneObject& obj, std::vector<Canvas*>& out) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    if (Canvas* c = obj.GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c);
        return;  // a nested canvas draws as part of its parent
    }
    for (SceneObject* ch : obj.Children()) CollectCanvases(*ch, out);
}
}  // namespace

void UIInput::ForEachInDrawOrder(World& world, std::vector<Canvas*>& canvases, const Visitor& visit) {
    canvases.clear();
    for (SceneObject* r : world.Roots()) CollectCanvases(*r, canvases);
    // Stable by sorting order, without stable_sort's temporary buffer: canvases are few.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    for (Canvas* c : canvases) {
        SceneObject& root = c->object();
        const UIPlacement screen = UIPlacement::Screen(world.ScreenSize(), c->ScaleFactor());
        visit(root, screen);
        for (SceneObject* ch : root.Children()) Visit(*ch, screen, screen, visit);
    }
}

Graphic* UIInput::Raycast(World& world, const Vector2& screen) {
    Graphic* top = nullptr;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> gs;
    ForEachInDrawOrder(world, canvases, [&](SceneObject& o, const UIPlacement& at) {
        if (!o.GetComponent<RectTransform>()) return;
        gs.clear();
        o.GetComponents(gs);
        for (Graphic* g : gs)
            if (g->raycastTarget && g->Enabled() && at.Contains(screen)) top = g;
    });
    return top;
}

}  // namespace engine
