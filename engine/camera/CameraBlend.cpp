#include "engine/camera/CameraBlend.h"

#include "engine/Math.h"

namespace engine {

namespace {
// Slow start that arrives at full speed; its mirror is the gentle ease out.
float GentleIn(float t) { return t * t * (2 - t); }
}  // namespace

float CameraBlend::Evaluate(float t) const {
    t = math::Clamp01(t);
    switch (style) {
        case BlendStyle::Cut: return 1;
        case BlendStyle::EaseInOut: return t * t * (3 - 2 * t);
        case BlendStyle::EaseIn: return GentleIn(t);
        case BlendStyle::EaseOut: return 1 - GentleIn(1 - t);
        case BlendStyle::HardIn: return t * t * t;
        case BlendStyle::HardOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case BlendStyle::Linear: return t;
        case BlendStyle::Custom: return customCurve.Length() > 0 ? customCurve.Evaluate(t) : t;
    }
    return t;
}

}  // namespace engine
