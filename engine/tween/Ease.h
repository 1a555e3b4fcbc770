#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; back and elastic
// overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// `t` is clamped to 0..1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
