#pragma once
// Plays script steps into a world's pointer, one frame at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/World.h"

namespace app {

// Each step's targets are resolved when the step begins, and its events are worked out
// frame by frame, so a long wait costs nothing up front.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Feeds this frame's events into the world's pointer. False on a bad target (error set).
    bool Feed(engine::World& world, std::string& error);
    bool Done() const { return next_ >= steps_.size() && frame_ >= length_; }
    // Frames the whole script takes.
    int64_t TotalFrames() const;

private:
    bool Begin(engine::World& world, const ScriptStep& s, std::string& error);
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;         // the next step to begin
    size_t current_ = 0;      // the step being played
    int64_t frame_ = 0;       // frames of the current step played
    int64_t length_ = 0;      // frames of the current step
    engine::Vector2 a_{0, 0}, b_{0, 0}, from_{0, 0};  // resolved targets; where a move starts
    engine::Vector2 cursor_{0, 0};
};

// Screen point of a named object: a UI element's pivot, or a scene object through the main
// camera; false when there is none.
bool ResolveTarget(engine::World& world, const ScriptTarget& t, engine::Vector2& out, std::string& error);

}  // namespace app
