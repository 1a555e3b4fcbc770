#pragma once
// A horizontal scroll view: a drag moves its `content` rectangle sideways inside the view's
// own rectangle, never past either end. The content is anchored at the view's left edge with
// its pivot there, so anchored x 0 shows its beginning.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    bool IsDragging() const { return dragging_; }
    // The leftmost anchored x the content may take: 0 when it fits in the view.
    float MinContentX() const;

private:
    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    float contentStart_ = 0;
};

}  // namespace engine
