/*
 * Works out one canvas scale from the two screen-to-reference ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    const Vector2& ref = referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float w = screen.x / ref.x, h = screen.y / ref.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Averaging logs treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give logs 1
    // and -1, so the factor is 1, not 1.25.
    const float lw = std::log2(w), lh = std::log2(h);
    return std::exp2(lw + (lh - lw) * math::Clamp01(matchWidthOrHeight));
}

}  // namespace engine
