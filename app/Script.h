#pragma once
// Scripted pointer input: a JSON array of steps, each one action (wait, press, move, release,
// tap, drag) on a named object or a screen point.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace app {

// The most frames a run may take, script and --frames alike (about 19 days at 60 fps), so
// frame counts always fit and a typo cannot start an endless run.
inline constexpr int64_t kMaxRunFrames = 100'000'000;

// A script target: a path of object names, or a screen point in pixels.
struct ScriptTarget {
    std::string path;
    bool isPoint = false;
    engine::Vector2 point{0, 0};
};

// Where a step points: `a`, and a drag's end `b`.
struct ScriptTargets {
    ScriptTarget a, b;
};

struct ScriptStep {
    enum Kind : uint8_t { Wait, Press, Move, Release, Tap, Drag } kind = Wait;
    int64_t frames = 1;  // the wait, or the frames a move or a drag's movement takes
    // Shared, so that steps copy cheaply; none for a wait, so that a long script of waits
    // stays small.
    std::shared_ptr<const ScriptTargets> targets;
};

// Frames one step runs for.
int64_t StepFrames(const ScriptStep& step);

// Parses a script (a JSON array of steps); false with a one-line reason on bad input.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);
bool LoadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace app
