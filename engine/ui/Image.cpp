/*
 * Turns an image into painter shapes in its layout space: one shape per part of a registered
 * sprite, otherwise a single ellipse or rounded rectangle cut to the fill amount.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Image::Draw(UiPainter& p) const {
    const UIPlacement& at = p.Placement();
    Color c = color;
    if (p.Held()) c = Color(c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a);
    if (c.a <= 0 || fillAmount <= 0) return;
    const Vector2 mn = at.rect.Min(), mx = at.rect.Max();
    if (const auto* shapes = SpriteLibrary::Find(sprite)) {
        // A registered picture: its shapes inside the rectangle, tinted by the image.
        const Vector2 size = mx - mn;
        // Each part's min and max are fractions of the image's rectangle, and its corner is a
        // fraction of its own shorter side, so the picture scales with the element.
        for (const SpriteShape& sh : *shapes) {
            const Vector2 smn = mn + size * sh.min, smx = mn + size * sh.max;
            const Color tinted(c.r * sh.color.r, c.g * sh.color.g, c.b * sh.color.b, c.a * sh.color.a);
            const float radius =
                sh.kind == SpriteShape::Kind::Rounded ? sh.corner * std::min(smx.x - smn.x, smx.y - smn.y) : 0;
            p.Shape(sh.kind == SpriteShape::Kind::Ellipse ? UiItem::Kind::Ellipse : UiItem::Kind::Rounded, smn, smx,
                    tinted, (smn + smx) * 0.5f, (smx - smn) * 0.5f, radius);
        }
        return;
    }
    // Corners follow the subtree's scale.
    const float radius = sprite.empty() ? 0.0f : cornerRadius * at.scale.y;
    // The fill clips the full shape, so rounded bar ends stay round.
    Vector2 fmx = mx;
    const float fill = math::Clamp01(fillAmount);
    if (fillOrigin == FillOrigin::Left) fmx.x = mn.x + (mx.x - mn.x) * fill;
    else fmx.y = mn.y + (mx.y - mn.y) * fill;
    // The cut corner fmx travels apart from the full shape's centre and half size. With x from 100
    // to 300 and a fill of 0.25, drawing stops at 150 while the centre stays 200.
    p.Shape(sprite == "circle" ? UiItem::Kind::Ellipse : UiItem::Kind::Rounded, mn, fmx, c, at.rect.Center(),
            (mx - mn) * 0.5f, radius);
}

}  // namespace engine
