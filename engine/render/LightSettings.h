#pragma once
// The scene's light and backdrop settings the renderer draws with.
#include "engine/Math.h"

namespace engine {

struct LightSettings {
    Vector3 towardsLight{0.35f, 0.85f, -0.45f};  // direction to the light, world space
    Color light{0.55f, 0.53f, 0.50f, 1};
    Color skyAmbient{0.62f, 0.64f, 0.70f, 1};     // ambient from above
    Color groundAmbient{0.40f, 0.38f, 0.36f, 1};  // ambient from below
    bool shadowBlobs = true;  // a soft dark disc under raised objects
    // The backdrop below the horizon: an endless plane (water) at this height, under the
    // scene's own geometry.
    bool ground = true;
    float groundHeight = -1.0f;
    Color groundColor{0.30f, 0.58f, 0.74f, 1};
};

}  // namespace engine
