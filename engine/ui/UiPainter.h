#pragma once
// How a UI graphic says what it draws (Graphic::Draw): shapes and glyph runs in its element's
// layout space, appended to the frame's UI draw list with the element's placement.
#include <span>

#include "engine/ui/UiDrawList.h"

namespace engine {

struct FontSet;
class TextLayout;

class UiPainter {
public:
    UiPainter(UiDrawList& out, const FontSet& fonts, TextLayout& layout) : out_(out), fonts_(fonts), layout_(layout) {}

    // The element drawn next: where it lies, and whether a button on it is held down (its
    // images darken meanwhile).
    void Begin(const UIPlacement& at, bool held);
    const UIPlacement& Placement() const { return at_; }
    bool Held() const { return held_; }

    const FontSet& Fonts() const { return fonts_; }
    // The frame's text layout, for labels (its storage is reused from label to label).
    TextLayout& Layout() { return layout_; }

    // A shape's quad from min to max; the shape lies about `centre` with half size `half`.
    void Shape(UiItem::Kind kind, const Vector2& min, const Vector2& max, const Color& c, const Vector2& centre,
               const Vector2& half, float radius);
    // A run of glyphs from the regular or the bold face's atlas, in one colour.
    void Glyphs(bool bold, const Color& c, std::span<const UiGlyph> glyphs);

private:
    uint32_t PlacementIndex();

    UiDrawList& out_;
    const FontSet& fonts_;
    TextLayout& layout_;
    UIPlacement at_;
    bool held_ = false;
    bool placed_ = false;  // at_ is in the list already
};

}  // namespace engine
