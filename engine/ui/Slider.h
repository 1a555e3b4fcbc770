#pragma once
// A horizontal bar showing value within min..max: the background fills the rectangle, the
// fill grows from the left. Drawn with rounded ends.
#include "engine/ui/Graphic.h"

namespace engine {

class Slider : public Graphic {
public:
    Slider() { raycastTarget = false; }

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Color fillColor{0.35f, 0.85f, 0.35f, 1};
    Color backgroundColor{0.1f, 0.1f, 0.12f, 0.6f};
    float cornerRadius = 12;  // canvas units

    float NormalizedValue() const {
        float span = maxValue - minValue;
        return span != 0 ? math::Clamp01((value - minValue) / span) : 0.0f;
    }

    // The background, then the fill over it.
    void Draw(UiPainter& painter) const override;
};

}  // namespace engine
