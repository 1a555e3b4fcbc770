/*
 * Walks the children with a running x, skipping those that are inactive, destroyed or without a
 * RectTransform.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayout::Apply() {
    float x = padding;
    bool any = false;
    for (SceneObject* child : object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (any) x += spacing;
        any = true;
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        // The anchored position places the pivot, not the left edge: at x 10, a child 50 wide with
        // pivot 0.5 goes to 35.
        rt->anchoredPosition = {x + rt->sizeDelta.x * rt->pivot.x, (rt->pivot.y - 0.5f) * rt->sizeDelta.y};
        x += rt->sizeDelta.x;
    }
    if (RectTransform* own = object().GetComponent<RectTransform>()) own->sizeDelta.x = x + padding;
}

}  // namespace engine
