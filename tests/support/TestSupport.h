#pragma once
// Small helpers shared by the test programs.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/World.h"

namespace testing_support {

// Steps the world n frames at a fixed 1/60 s.
void StepFrames(engine::World& world, int n, float dt = 1.0f / 60.0f);

// A fresh, empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The save file written for a fresh data folder (and after a damaged one), byte for byte.
inline const std::string kDefaultSaveText =
    "{\n"
    "  \"energy\": 100,\n"
    "  \"priceLevel\": 0,\n"
    "  \"level\": 0,\n"
    "  \"fieldData\": [],\n"
    "  \"name\": \"\",\n"
    "  \"hideFlags\": 0\n"
    "}";

// The merge-battle executable of this build.
std::string GameExe();
struct RunResult {
    int code = -1;  // exit code; -1 when the process did not exit normally
    bool hung = false;  // still running after the time limit, and killed
    std::string out, err;
};
// Runs the executable with `args` to its end and collects its output. With a limit, a run
// that has not ended by then is killed, so a test of something that could hang fails instead.
RunResult RunGame(const std::vector<std::string>& args,
                  std::chrono::milliseconds limit = std::chrono::milliseconds::max());
// Waits for the child to end, at most `limit`; false when it is still running.
bool WaitForExit(pid_t pid, std::chrono::milliseconds limit);
// Starts the executable with its output discarded; the caller waits for it or kills it.
pid_t StartGame(const std::vector<std::string>& args);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace testing_support
