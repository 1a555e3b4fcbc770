#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
void Visit(SceneObject& obj, const std::function<void(SceneObject&)>& visit) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    visit(obj);
    for (SceneObject* c : obj.Children()) Visit(*c, visit);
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

void UIInput::ForEachInDrawOrder(World& world, const std::function<void(SceneObject&)>& visit) {
    std::vector<Canvas*> canvases;
    ForEachInDrawOrder(world, canvases, visit);
}

void UIInput::ForEachInDrawOrder(World& world, std::vector<Canvas*>& canvases,
                                 const std::function<void(SceneObject&)>& visit) {
    canvases.clear();
    for (SceneObject* r : world.Roots()) CollectCanvases(*r, canvases);
    // Stable by sorting order, without stable_sort's temporary buffer: canvases are few.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    for (Canvas* c : canvases) Visit(c->object(), visit);
}

Graphic* UIInput::Raycast(World& world, const Vector2& screen) {
    Graphic* top = nullptr;
    std::vector<Graphic*> gs;
    ForEachInDrawOrder(world, [&](SceneObject& o) {
        gs.clear();
        o.GetComponents(gs);
        for (Graphic* g : gs) {
            if (!g->raycastTarget || !g->Enabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (rt && rt->ContainsScreenPoint(screen)) top = g;
        }
    });
    return top;
}

}  // namespace engine
