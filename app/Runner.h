#pragma once
// Command line, the checks before a run, the headless run and the state file of merge-battle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/World.h"

namespace app {

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string scriptPath;
    int64_t frames = -1;  // -1: as long as the script
    std::string stateOut;
    std::string screenshot;
    std::string scene = "level";  // or "formation-tool"
    int width = 540, height = 960;
};

// Parses argv; on bad input returns false with a one-line reason.
bool ParseArgs(int argc, char** argv, RunOptions& out, std::string& error);
std::string Usage();

// Loads the script and checks, without touching it, that the state file can be written,
// before a run starts.
bool LoadRunInputs(const RunOptions& options, std::vector<ScriptStep>& steps, std::string& error);
// Ends a failed run: logs the error and discards the state file. Returns `code`.
int FailRun(const RunOptions& options, const std::string& error, int code = 2);
// Removes a state file that a former run left, so no result is read from a failed one.
void DiscardStateFile(const RunOptions& options);

// The frames a run takes, or -1 for as long as the player plays. With --frames N: N, or the
// script's frames if more. Without: one frame past the script, so its last event is seen;
// `untilClosed` (a window a person can close) keeps such a run going instead.
int64_t RunFrames(int64_t frames, int64_t scriptFrames, bool untilClosed);

// Runs a headless session; returns the process exit code.
int RunHeadless(const RunOptions& options);
// Runs the game in a window; returns the process exit code.
int RunWindowed(const RunOptions& options);

// Shared set-up of a run: data folder, seed, content. False with a reason on bad input.
bool PrepareRun(const RunOptions& options, engine::World& world, std::string& error);
// Writes the state summary to the --state-out file through a temporary file and a rename;
// false with a reason.
bool WriteStateFile(const std::string& path, engine::World& world, int64_t frames, std::string& error);

}  // namespace app
