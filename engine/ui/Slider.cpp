/*
 * Draws the bar as up to two rounded shapes that share one centre, half size and radius, so the
 * fill follows the background's outline.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/UiPainter.h"

namespace engine {

void Slider::Draw(UiPainter& p) const {
    const UIPlacement& at = p.Placement();
    const Vector2 mn = at.rect.Min(), mx = at.rect.Max(), centre = at.rect.Center(), half = (mx - mn) * 0.5f;
    const float radius = cornerRadius * at.scale.y;
    if (backgroundColor.a > 0) p.Shape(UiItem::Kind::Rounded, mn, mx, backgroundColor, centre, half, radius);
    const float f = NormalizedValue();
    // An empty or fully transparent fill adds no shape. With values 0 to 200, a value of 50 gives
    // f 0.25.
    if (f > 0 && fillColor.a > 0)
        p.Shape(UiItem::Kind::Rounded, mn, Vector2(mn.x + (mx.x - mn.x) * f, mx.y), fillColor, centre, half, radius);
}

}  // namespace engine
