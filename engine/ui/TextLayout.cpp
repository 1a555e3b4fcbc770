/*
 * Turns a label's text into positioned glyph quads in two steps. SetText decodes and splits the
 * text, and Place then measures and positions those lines, as often as needed for one text. Both
 * reuse the object's buffers, so SetText must come before the first Place.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace engine {

void TextLayout::SetText(const std::string& utf8) {
    Font::DecodeUtf8(utf8, decoded_);
    lineCount_ = 1;
    if (lines_.empty()) lines_.emplace_back();
    lines_[0].clear();
    for (char32_t c : decoded_) {
        if (c != U'\n') {
            lines_[lineCount_ - 1].push_back(c);
            continue;
        }
        // Grows only when no line is left over from an earlier, longer text.
        if (lineCount_ == lines_.size()) lines_.emplace_back();
        lines_[lineCount_++].clear();
    }
}

std::span<const UiGlyph> TextLayout::Place(const Font& font, float px, TextAlign align, const Rect& rect,
                                           const Vector2& offset) {
    glyphs_.clear();
    const std::span<const std::u32string> lines(lines_.data(), lineCount_);
    const Vector2 mn = rect.Min(), mx = rect.Max(), centre = rect.Center();
    // The enum runs row by row, three columns each: BottomLeft is 6, so column 0 and row 2.
    const int a = int(align);
    const int col = a % 3, row = a / 3;
    const float lh = font.LineHeight(px);
    // Three lines span one ascent and descent plus two line heights.
    const float blockH = font.Ascent(px) - font.Descent(px) + lh * float(lines.size() - 1);
    const float topY = row == 0 ? mx.y : row == 1 ? centre.y + blockH * 0.5f : mn.y + blockH;
    float baseline = topY - font.Ascent(px) + offset.y;
    for (const std::u32string& line : lines) {
        const float w = font.Measure(line, px);
        float x = (col == 0 ? mn.x : col == 1 ? centre.x - w * 0.5f : mx.x - w) + offset.x;
        for (char32_t ch : line) {
            GlyphQuad q;
            bool visible;
            const float adv = font.Glyph(ch, px, q, visible);
            if (visible) glyphs_.push_back({{x + q.x0, baseline + q.y0}, {x + q.x1, baseline + q.y1}, {q.u0, q.v0}, {q.u1, q.v1}});
            x += adv;
        }
        // Layout y grows upwards, so the next line lies lower.
        baseline -= lh;
    }
    return glyphs_;
}

}  // namespace engine
