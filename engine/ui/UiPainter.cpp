/*
 * Appends one element's shapes and glyph runs to the frame's draw list. Begin sets the current
 * element, and whatever is drawn until the next Begin shares its placement entry.
 */
#include "engine/ui/UiPainter.h"

namespace engine {

void UiPainter::Begin(const UIPlacement& at, bool held) {
    at_ = at;
    held_ = held;
    // Without this reset the new element's items would point at the previous element's placement.
    placed_ = false;
}

// The element's placement goes into the list with its first item only.
uint32_t UiPainter::PlacementIndex() {
    if (!placed_) {
        out_.placements.push_back(at_);
        placed_ = true;
    }
    // The last entry is this element's, since entries are added only here, once per Begin.
    return uint32_t(out_.placements.size() - 1);
}

void UiPainter::Shape(UiItem::Kind kind, const Vector2& min, const Vector2& max, const Color& c, const Vector2& centre,
                      const Vector2& half, float radius) {
    UiItem item;
    item.kind = kind;
    item.placement = PlacementIndex();
    item.color = c;
    item.min = min, item.max = max, item.centre = centre, item.half = half;
    item.radius = radius;
    out_.items.push_back(item);
}

void UiPainter::Glyphs(bool bold, const Color& c, std::span<const UiGlyph> glyphs) {
    // Leaving before PlacementIndex keeps an element that draws nothing out of the placements.
    if (glyphs.empty()) return;
    UiItem item;
    item.kind = UiItem::Kind::Glyphs;
    item.bold = bold;
    item.placement = PlacementIndex();
    item.color = c;
    // Taken before the insert, so it is the index of the run's first glyph.
    item.first = uint32_t(out_.glyphs.size());
    item.count = uint32_t(glyphs.size());
    out_.glyphs.insert(out_.glyphs.end(), glyphs.begin(), glyphs.end());
    out_.items.push_back(item);
}

}  // namespace engine
