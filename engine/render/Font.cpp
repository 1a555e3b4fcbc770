/*
 * Bakes a TrueType file into one glyph atlas and answers layout questions from it. Load packs a
 * fixed run of code points at a single pixel size and keeps their rectangles and offsets; Glyph
 * scales those to the size asked for, and Measure sums its advances. DecodeUtf8 produces the code
 * points both work on. Load has to succeed before Glyph or Measure, which index the table it
 * fills.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::render {

namespace {
// Code points 32 to 255; chars_ is indexed by code point minus kFirst.
constexpr int kFirst = 32, kCount = 224;
}

bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return error = "cannot read font " + path, false;
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return error = "not a TrueType font: " + path, false;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // Metrics per pixel of "font size" as the pixel height stb bakes with (ascent - descent).
    float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
    // With an ascent of 1500 and a descent of -500 font units, unit is 1/2000, so these become
    // 0.75 and -0.25 per pixel of size.
    ascent_ = float(asc) * unit;
    descent_ = float(desc) * unit;
    lineGap_ = float(gap) * unit;

    // Baked into locals, so chars_ and atlas_ change only once packing has succeeded.
    std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pc;
    // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr))
        return error = "cannot pack font " + path, false;
    // Horizontal oversampling keeps small labels crisp when the atlas is scaled down.
    stbtt_PackSetOversampling(&pc, 2, 1);
    int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pc);
    if (!ok) return error = "font atlas too small for " + path, false;
    chars_.clear();
    for (auto& p : packed)
        chars_.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2});
    atlas_ = std::move(atlas);
    return true;
}

float Font::Glyph(char32_t cp, float px, GlyphQuad& q, bool& visible) const {
    // Anything outside the baked range takes the slot of '?', which keeps the index valid.
    if (cp < char32_t(kFirst) || cp >= char32_t(kFirst + kCount)) cp = '?';
    const Packed& p = chars_[cp - kFirst];
    float k = px / kBakeSize;
    // A glyph with an empty atlas rectangle is not visible but still returns its advance.
    visible = p.x1 > p.x0 && p.y1 > p.y0;
    q.x0 = p.xoff * k;
    q.x1 = p.xoff2 * k;
    q.y0 = -p.yoff2 * k;  // stb's offsets grow downwards
    q.y1 = -p.yoff * k;
    float inv = 1.0f / float(kAtlasSize);
    q.u0 = float(p.x0) * inv;
    q.u1 = float(p.x1) * inv;
    // y0 is the lower edge, so v0 takes the rectangle's bottom row.
    q.v0 = float(p.y1) * inv;
    q.v1 = float(p.y0) * inv;
    return p.xadvance * k;
}

float Font::Measure(const std::u32string& line, float px) const {
    float w = 0;
    GlyphQuad q;
    bool vis;
    for (char32_t c : line) w += Glyph(c, px, q, vis);
    return w;
}

std::u32string Font::DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, -1 for a byte that
        // cannot start a character.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n > 0 && i + n >= s.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = n == 0 ? c : (c & (0x3F >> n));
        bool bad = false;
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(bad ? U'?' : cp);
        // After a broken sequence only the lead byte is skipped, so C3 followed by 'A' decodes to
        // "?A".
        i += bad ? 1 : n + 1;
    }
    return out;
}

}  // namespace engine::render
