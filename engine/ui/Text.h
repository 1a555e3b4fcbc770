#pragma once
// A text label drawn with DejaVu Sans (regular or bold). Font size is in canvas units; the
// text is placed inside the rectangle by the alignment; '\n' starts a new line.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let the pointer through to what they sit on

    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // A soft dark outline around the glyphs, for labels over busy backgrounds.
    bool shadow = false;

    // The glyphs at the font size times the subtree's scale (a shadow's first).
    void Draw(UiPainter& painter) const override;
};

}  // namespace engine
