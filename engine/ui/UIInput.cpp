/*
 * Walks the UI tree in draw order and hit-tests a point on top of that walk. ForEachInDrawOrder
 * gathers the outermost enabled canvases, sorts them and hands each object below them to the
 * visitor with its placement. Raycast is one such visitor: it overwrites its answer at every hit,
 * so the last one drawn wins.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
void Visit(SceneObject& obj, const UIPlacement& parent, const UIPlacement& canvas, const UIInput::Visitor& visit) {
    // An inactive or destroyed object hides its whole subtree.
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    const UIPlacement here = rt ? rt->PlaceIn(parent) : canvas;
    visit(obj, here);
    for (SceneObject* c : obj.Children()) Visit(*c, here, canvas, visit);
}

void CollectCanvases(SceneObject& obj, std::vector<Canvas*>& out) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    if (Canvas* c = obj.GetComponent<Canvas>(); c && c->Enabled()) {
        // A disabled canvas doesn't stop the search, so canvases below it are still found.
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
        // The canvas object takes the screen placement even when it has a RectTransform of its
        // own.
        visit(root, screen);
        for (SceneObject* ch : root.Children()) Visit(*ch, screen, screen, visit);
    }
}

SceneObject* UIInput::Raycast(World& world, const Vector2& screen, std::vector<Canvas*>& canvases,
                              const std::vector<Ref<RectTransform>>& areas) {
    // One capture, so the visitor fits the function wrapper's own storage and allocates nothing.
    struct Walk {
        const Vector2& screen;
        const std::vector<Ref<RectTransform>>& areas;
        SceneObject* top = nullptr;
    } walk{screen, areas, nullptr};
    ForEachInDrawOrder(world, canvases, [&walk](SceneObject& o, const UIPlacement& at) {
        const RectTransform* rt = o.GetComponent<RectTransform>();
        if (!rt || !at.Contains(walk.screen)) return;
        // rt isn't null here, so an empty reference in the list matches nothing.
        for (const Ref<RectTransform>& a : walk.areas)
            if (a.get() == rt) walk.top = &o;
        for (const auto& c : o.Components())
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->Enabled())
                walk.top = &o;
    });
    return walk.top;
}

}  // namespace engine
