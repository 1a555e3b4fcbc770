#pragma once
// How the camera brain moves from one virtual camera to the next: a style (the shape of the
// progress curve) and a time in seconds of game time. A cut, or a time of 0, jumps at once.
#include <cstdint>

#include "engine/animation/AnimationCurve.h"

namespace engine {

enum class BlendStyle : uint8_t { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;
    AnimationCurve customCurve;  // Custom only: progress 0..1 in, weight out (none: linear)

    bool IsCut() const { return style == BlendStyle::Cut || time <= 0; }
    // The weight of the incoming camera at progress t (clamped to 0..1).
    float Evaluate(float t) const;
};

}  // namespace engine
