#pragma once
// A text label drawn with DejaVu Sans (regular or bold). Font size is in canvas units; the
// text is placed inside the rectangle by the alignment; '\n' starts a new line.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let the pointer through to what they sit on

    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // A soft dark outline around the glyphs, for labels over busy backgrounds.
    bool shadow = false;
};

}  // namespace engine
