/*
 * Scrolls by remembering where pointer and content stood when the drag began and placing the
 * content from those on each move, so OnBeginDrag must come before OnDrag has any effect.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {

float ScrollRect::MinContentX() const {
    RectTransform* view = object().GetComponent<RectTransform>();
    RectTransform* c = content.get();
    if (!view || !c) return 0;
    float k = view->CanvasScale();
    if (k <= 0) k = 1;
    // Screen pixels back to canvas units: content 900 wide in a view of 600 at scale 2 gives -150.
    const float overflow = (c->ScreenRect().width - view->ScreenRect().width) / k;
    return overflow > 0 ? -overflow : 0.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition.x;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !horizontal) return;
    float k = c->CanvasScale();
    if (k <= 0) k = 1;
    const float x = contentStart_ + (e.position.x - pointerStart_.x) / k;
    // MinContentX is never above 0, which keeps the clamp's bounds in order.
    c->anchoredPosition.x = std::clamp(x, MinContentX(), 0.0f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
