#pragma once
#include <cstdint>

namespace engine {

// Frame timing of the current world. Game time is scaled; a time scale of 0 stops game
// time, physics steps and game-time waits.
struct TimeState {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;              // game time since start
    double unscaledTime = 0;
    int64_t frameCount = 0;       // frames since the app started
    double fixedAccumulator = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetTimeScale(float s);
    static double GameTime();
    static int64_t FrameCount();
};

}  // namespace engine
