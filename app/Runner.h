#pragma once
// Command line, scripted pointer input and the headless run of merge-battle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"

namespace app {

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string scriptPath;
    int frames = -1;
    std::string stateOut;
    std::string screenshot;
    int width = 540, height = 960;
};

// Parses argv; on bad input returns false with a one-line reason.
bool ParseArgs(int argc, char** argv, RunOptions& out, std::string& error);
std::string Usage();

// A script target: a path of object names, or a screen point in pixels.
struct ScriptTarget {
    std::string path;
    bool isPoint = false;
    engine::Vector2 point{0, 0};
};

struct ScriptStep {
    enum Kind { Wait, Press, Move, Release, Tap, Drag } kind = Wait;
    int frames = 1;
    ScriptTarget a, b;
};

// Parses a script (a JSON array of steps); false with a one-line reason on bad input.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);
bool LoadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

// Turns script steps into pointer events, one frame at a time.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Feeds this frame's events into the world's pointer. False on a bad target (error set).
    bool Feed(engine::World& world, std::string& error);
    bool Done() const { return step_ >= steps_.size() && actions_.empty(); }
    // Frames the whole script takes.
    int TotalFrames() const;

private:
    struct Action {
        enum Kind { None, Down, Move, Up } kind = None;
        engine::Vector2 pos{0, 0};
    };
    bool Expand(engine::World& world, const ScriptStep& s, std::string& error);
    std::vector<ScriptStep> steps_;
    size_t step_ = 0;
    std::vector<Action> actions_;  // pending actions of the current step, front first
    size_t next_ = 0;
    engine::Vector2 cursor_{0, 0};
};

// Screen point of a named object through the main camera; false when there is none.
bool ResolveTarget(engine::World& world, const ScriptTarget& t, engine::Vector2& out, std::string& error);

// Loads the script and checks that the state file can be written, before a run starts.
bool LoadRunInputs(const RunOptions& options, std::vector<ScriptStep>& steps, std::string& error);

// Runs a headless session; returns the process exit code.
int RunHeadless(const RunOptions& options);
// Runs the game in a window; returns the process exit code.
int RunWindowed(const RunOptions& options);

// Shared set-up of a run: data folder, seed, content. False with a reason on bad input.
bool PrepareRun(const RunOptions& options, engine::World& world, std::string& error);
// Writes the state summary to the --state-out file; false with a reason.
bool WriteStateFile(const std::string& path, engine::World& world, int frames, std::string& error);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace app
