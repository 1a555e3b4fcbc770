#pragma once
// Text laid out in a rectangle: a label's lines (split at '\n') placed by its alignment, each
// visible character one glyph quad in layout space at a pixel size. Keeps its storage, so a
// steady label allocates nothing.
#include <span>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Font;

class TextLayout {
public:
    // The text to lay out next, UTF-8 (a broken sequence reads as '?').
    void SetText(const std::string& utf8);
    size_t LineCount() const { return lineCount_; }

    // The lines' glyphs at pixel size `px` inside `rect` by `align`, the whole block moved by
    // `offset`. Valid until the next call.
    std::span<const UiGlyph> Place(const Font& font, float px, TextAlign align, const Rect& rect,
                                   const Vector2& offset);

private:
    std::u32string decoded_;
    std::vector<std::u32string> lines_;  // the first lineCount_ hold the text, kept with their storage
    size_t lineCount_ = 0;
    std::vector<UiGlyph> glyphs_;
};

}  // namespace engine
