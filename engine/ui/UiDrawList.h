#pragma once
// What the screen-space UI draws in a frame, in draw order: flat shapes (rounded rectangles and
// ellipses by a distance field) and runs of glyphs from the font atlases. Every item lies in
// the layout space of one of the frame's placements: the placement's frame turns the item onto
// the screen and its clip cuts it (RectTransform::PlaceIn). A frame clears the lists and keeps
// their storage.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One glyph: its quad in layout space and its corners in the font atlas.
struct UiGlyph {
    Vector2 min, max;
    Vector2 uv0, uv1;
};

struct UiItem {
    enum class Kind : uint8_t {
        Rounded,  // a rectangle with corners of `radius` pixels (0: square)
        Ellipse,  // the ellipse filling the shape's rectangle
        Glyphs,   // glyphs[first, first + count) from the regular or the bold atlas
    };
    Kind kind = Kind::Rounded;
    bool bold = false;
    uint32_t placement = 0;  // index into UiDrawList::placements
    Color color;
    // Shapes: the quad drawn, from min to max (a fill cuts it short of the shape), and the
    // shape about `centre` with half size `half`, in layout pixels.
    Vector2 min, max, centre, half;
    float radius = 0;
    uint32_t first = 0, count = 0;
};

struct UiDrawList {
    Vector2 screen{0, 0};  // the screen's size in pixels
    std::vector<UIPlacement> placements;
    std::vector<UiItem> items;
    std::vector<UiGlyph> glyphs;

    void Clear() {
        placements.clear();
        items.clear();
        glyphs.clear();
    }
    // Quads drawn: one per shape, one per glyph.
    size_t QuadCount() const {
        size_t n = glyphs.size();
        for (const UiItem& i : items) n += i.kind != UiItem::Kind::Glyphs;
        return n;
    }
};

}  // namespace engine
