#pragma once
// A font baked into a single-channel glyph atlas with stb_truetype (Latin-1 and a few
// punctuation marks, arrows and stars), with the metrics text layout needs. No GL: the
// renderer uploads the atlas, the layout reads the metrics.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y up, relative to the pen at the baseline
    float u0, v0, u1, v1;
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 48;  // pixel height the atlas is baked at

    // Loads a TrueType file and bakes the atlas; false with a reason.
    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return !atlas_.empty(); }
    const std::vector<uint8_t>& Atlas() const { return atlas_; }

    // Metrics at pixel size `px`: ascent (up, > 0), descent (down, < 0), line advance.
    float Ascent(float px) const { return ascent_ * px; }
    float Descent(float px) const { return descent_ * px; }
    float LineHeight(float px) const { return (ascent_ - descent_ + lineGap_) * px; }
    // Width of a line in pixels at size px.
    float Measure(const std::u32string& line, float px) const;
    // The glyph quad of code point cp at size px with the pen at x = 0; returns the advance.
    float Glyph(char32_t cp, float px, GlyphQuad& q, bool& visible) const;

    // UTF-8 to code points, '?' for a broken sequence; into `out`, replacing what it held.
    static void DecodeUtf8(const std::string& s, std::u32string& out);

private:
    struct Packed {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    std::vector<uint8_t> atlas_;
    std::vector<Packed> chars_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;  // per pixel of font size
};

// The UI's two faces: DejaVu Sans, regular and bold, from the system's fonts.
struct FontSet {
    Font regular, bold;

    const Font& Face(bool isBold) const { return isBold ? bold : regular; }
    // Loads both faces; a face that cannot be loaded stays empty with a warning, and labels
    // in it are not drawn.
    void LoadSystemFaces();
};

}  // namespace engine
