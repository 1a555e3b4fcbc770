/*
 * Draws a label by splitting its text into lines once, then placing those lines for the shadow and
 * again for the text.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Text::Draw(UiPainter& p) const {
    const Font& font = p.Fonts().Face(bold);
    if (!font.Loaded() || text.empty() || color.a <= 0) return;
    const UIPlacement& at = p.Placement();
    // The size follows the subtree's scale.
    const float px = fontSize * at.scale.y;
    TextLayout& layout = p.Layout();
    layout.SetText(text);
    // Drawn first so the text covers it; at px 50 it lies 2 right and 3 down.
    if (shadow)
        p.Glyphs(bold, Color(0, 0, 0, color.a * 0.45f), layout.Place(font, px, alignment, at.rect, {px * 0.04f, -px * 0.06f}));
    p.Glyphs(bold, color, layout.Place(font, px, alignment, at.rect, {0, 0}));
}

}  // namespace engine
