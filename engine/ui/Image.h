#pragma once
// A filled rectangle. `sprite` names a built-in shape: "" is a plain rectangle, "circle" an
// ellipse filling the rectangle, any other name a rectangle with rounded corners of
// `cornerRadius` canvas units. `fillAmount` below 1 draws only that part (a bar).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillOrigin { Left, Bottom };

    std::string sprite;
    float cornerRadius = 16;  // canvas units, for rounded sprites
    float fillAmount = 1;     // 0..1
    FillOrigin fillOrigin = FillOrigin::Left;

    // Its shape (or a registered sprite's shapes), darker while a button on it is held.
    void Draw(UiPainter& painter) const override;
};

}  // namespace engine
