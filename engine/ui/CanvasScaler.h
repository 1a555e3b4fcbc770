#pragma once
// Scales a canvas's content from a reference resolution to the screen, as UI toolkits'
// canvas scalers do in their scale-with-screen-size mode. The factor is pixels per canvas
// unit:
// - MatchWidthOrHeight: between the width's ratio (match 0) and the height's (match 1),
//   blended in log space, so 0.5 is their geometric mean;
// - Expand: the smaller ratio, so the whole reference rectangle fits on any screen and the
//   canvas grows past it along the longer side;
// - Shrink: the larger ratio, so the canvas covers no more than the reference rectangle along
//   either side.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // Pixels per canvas unit on a screen of this size (1 for an empty screen or reference).
    float ScaleFactorFor(const Vector2& screen) const;
};

}  // namespace engine
