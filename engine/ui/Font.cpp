/*
 * Bakes a fixed set of characters from a TrueType file into one atlas and answers text layout from
 * the result. Load packs the ranges of kRanges one after another, and IndexOf maps a code point to
 * its slot in that same order, so Glyph can look up the packed box and scale it from the bake size
 * to the requested size. Measure adds up Glyph's advances. DecodeUtf8 turns strings into the code
 * points these calls take.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Latin-1, general punctuation (dashes, quotes, ellipsis), arrows, stars and check marks.
struct Range {
    int first, count;
};
// The order fixes the slots: U+2026 is 224 + 22 = slot 246, and U+2605 is 224 + 32 + 4 = slot 260.
// Load and IndexOf both walk this table, so an edit here changes both together.
constexpr Range kRanges[] = {{32, 224}, {0x2010, 0x20}, {0x2190, 4}, {0x2605, 2}, {0x2713, 2}};

int IndexOf(char32_t cp) {
    int base = 0;
    for (const Range& r : kRanges) {
        if (int(cp) >= r.first && int(cp) < r.first + r.count) return base + int(cp) - r.first;
        base += r.count;
    }
    return -1;
}
}  // namespace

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
    // The scale is 1 / (ascent - descent), so ascent_ - descent_ comes to 1 and multiplying by a
    // pixel size gives pixels.
    ascent_ = float(asc) * unit;
    descent_ = float(desc) * unit;
    lineGap_ = float(gap) * unit;

    std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize);
    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    // Sized in full before the loop, because each range keeps a pointer into this buffer and
    // growing it later would leave those pointers dangling.
    std::vector<stbtt_packedchar> packed(total);
    std::vector<stbtt_pack_range> ranges;
    int at = 0;
    for (const Range& r : kRanges) {
        // Zeroed so that the explicit code point array stays null and stb uses the first code
        // point and count instead.
        stbtt_pack_range pr{};
        pr.font_size = kBakeSize;
        pr.first_unicode_codepoint_in_range = r.first;
        pr.num_chars = r.count;
        pr.chardata_for_range = packed.data() + at;
        ranges.push_back(pr);
        at += r.count;
    }
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the padding of 1 keeps a texel between neighbouring
    // glyphs.
    if (!stbtt_PackBegin(&pc, atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr))
        return error = "cannot pack font " + path, false;
    // Horizontal oversampling keeps small labels crisp when the atlas is scaled down.
    stbtt_PackSetOversampling(&pc, 2, 1);
    int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pc);
    if (!ok) return error = "font atlas too small for " + path, false;
    chars_.clear();
    for (auto& p : packed)
        chars_.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2});
    // Stored last, since Loaded() tests atlas_: a failed first load leaves the font reported as
    // not loaded.
    atlas_ = std::move(atlas);
    return true;
}

// Needs a successful Load, which fills chars_. Code points outside kRanges take the slot of '?'.
// At 24 px, k is 0.5. A glyph with an empty box clears visible but still returns its advance.
float Font::Glyph(char32_t cp, float px, GlyphQuad& q, bool& visible) const {
    int index = IndexOf(cp);
    const Packed& p = chars_[index >= 0 ? index : IndexOf(U'?')];
    float k = px / kBakeSize;
    visible = p.x1 > p.x0 && p.y1 > p.y0;
    q.x0 = p.xoff * k;
    q.x1 = p.xoff2 * k;
    q.y0 = -p.yoff2 * k;  // stb's offsets grow downwards
    q.y1 = -p.yoff * k;
    float inv = 1.0f / float(kAtlasSize);
    q.u0 = float(p.x0) * inv;
    q.u1 = float(p.x1) * inv;
    // Atlas rows run downwards, so the quad's bottom edge y0 pairs with the larger row y1.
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

void Font::DecodeUtf8(const std::string& s, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 when it cannot
        // start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n > 0 && i + n >= s.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9, n is 1 and the mask 0x1F, giving 3; the
        // loop then makes 3 << 6 | 0x29 = 0xE9.
        char32_t cp = n == 0 ? c : (c & (0x3F >> n));
        bool bad = false;
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(bad ? U'?' : cp);
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still decoded.
        i += bad ? 1 : n + 1;
    }
}

void FontSet::LoadSystemFaces() {
    const char* paths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    Font* faces[2] = {&regular, &bold};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!faces[i]->Load(paths[i], error)) Log::Warning(error + "; text labels are not drawn");
    }
}

}  // namespace engine
