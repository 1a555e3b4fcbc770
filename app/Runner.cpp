#include "app/Runner.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "app/StateReport.h"
#include "content/Boot.h"
#include "content/tools/FormationTool.h"
#include "engine/DataDir.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/core/SaveFile.h"

namespace app {

using engine::Vector2;

std::string Usage() {
    return "usage: merge-battle [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--frames N]\n"
           "                    [--state-out FILE] [--screenshot FILE] [--size WxH]\n";
}

namespace {
// A plain decimal number within [lo, hi]: digits only, no sign or spaces.
bool ParseNumber(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}
}  // namespace

bool ParseArgs(int argc, char** argv, RunOptions& o, std::string& error) {
    std::vector<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option once: a second --script or --seed would otherwise quietly win.
        if (std::find(seen.begin(), seen.end(), a) != seen.end()) return error = a + " given twice", false;
        seen.push_back(a);
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            v = argv[++i];
            return true;
        };
        // A path option: an empty one names nothing and is refused rather than ignored.
        auto path = [&](std::string& v, const char* what) {
            if (!value(v)) return false;
            if (v.empty()) return error = a + " needs " + what, false;
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir, "a folder")) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 0, 4294967295LL, n)) return error = "--seed needs a number from 0 to 4294967295", false;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--script") {
            if (!path(o.scriptPath, "a file")) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 0, kMaxRunFrames, o.frames))
                return error = "--frames needs a number from 0 to " + std::to_string(kMaxRunFrames), false;
        } else if (a == "--state-out") {
            if (!path(o.stateOut, "a file")) return false;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot, "a file")) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            if (o.scene != "level" && o.scene != "formation-tool")
                return error = "--scene needs level or formation-tool", false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), 64, 8192, w) ||
                !ParseNumber(v.substr(x + 1), 64, 8192, h))
                return error = "--size needs WIDTHxHEIGHT, e.g. 540x960", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return error = "unknown option " + a, false;
        }
    }
    return true;
}

// --- runs ------------------------------------------------------------------------------

bool PrepareRun(const RunOptions& o, engine::World& world, std::string& error) {
    if (!o.dataDir.empty()) engine::DataDir::Override(o.dataDir);
    if (!engine::DataDir::EnsureWritable(&error)) return false;
    if (o.seed) engine::Random::Seed(*o.seed);
    world.SetScreenSize(Vector2(o.headless ? 1080 : o.width, o.headless ? 1920 : o.height));
    if (o.scene == "formation-tool")
        content::BootFormationTool(world);
    else
        content::Boot(world);
    return true;
}

bool WriteStateFile(const std::string& path, engine::World& world, int64_t frames, std::string& error) {
    std::string reason;
    if (engine::ReplaceFile(path, StateSummary(world, frames), reason)) return true;
    return error = "cannot write state file " + path + ": " + reason, false;
}

namespace {
// Whether the state file may be replaced at exit: its folder takes new files and nothing
// but a writable regular file is in its place. Nothing is created or opened.
bool StateFileWritable(const std::string& path) {
    const std::string folder = engine::FolderOf(path);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    auto st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) return true;
    return st.type() == std::filesystem::file_type::regular && ::access(path.c_str(), W_OK) == 0;
}

// Which of the run's other files a file written at exit would replace: the save, its
// temporary, the analytics journal or the script. Compared as files, so that no link or other
// spelling of the path slips through. Empty when none.
std::string RunFileAt(const RunOptions& o, const std::string& path) {
    // The data folder the run uses (PrepareRun sets it), nothing created yet.
    const std::string data = (o.dataDir.empty() ? engine::DataDir::Location() : o.dataDir) + "/";
    const std::string save = data + game::SaveFile::kFileName;
    const std::pair<const char*, std::string> files[] = {
        {"the save file", save},
        {"the save file's temporary", engine::TemporaryOf(save)},
        {"the analytics journal", data + game::AnalyticsJournal::kFileName},
        {"the script", o.scriptPath},
    };
    for (const auto& [what, file] : files)
        if (!file.empty() && engine::SameFile(path, file)) return std::string(what) + " " + file;
    return {};
}
}  // namespace

bool LoadRunInputs(const RunOptions& o, std::vector<ScriptStep>& steps, std::string& error) {
    if (!o.scriptPath.empty() && !LoadScript(o.scriptPath, steps, error)) return false;
    if (!o.stateOut.empty() && !StateFileWritable(o.stateOut))
        return error = "cannot write state file " + o.stateOut, false;
    for (const auto& [what, out] : {std::pair{"state file ", o.stateOut}, std::pair{"screenshot ", o.screenshot}}) {
        if (out.empty()) continue;
        if (std::string clash = RunFileAt(o, out); !clash.empty())
            return error = what + out + " would replace " + clash, false;
    }
    return true;
}

void DiscardStateFile(const RunOptions& o) {
    // Only a file this run could have written is removed, never a folder, a protected file or
    // another of the run's files.
    if (o.stateOut.empty() || !StateFileWritable(o.stateOut) || !RunFileAt(o, o.stateOut).empty()) return;
    std::error_code ec;
    std::filesystem::remove(o.stateOut, ec);
}

int FailRun(const RunOptions& o, const std::string& error, int code) {
    engine::Log::Error(error);
    DiscardStateFile(o);
    return code;
}

int64_t RunFrames(int64_t frames, int64_t scriptFrames, bool untilClosed) {
    if (frames >= 0) return std::max(frames, scriptFrames);
    return untilClosed ? -1 : scriptFrames + 1;
}

int RunHeadless(const RunOptions& o) {
    std::string error;
    std::vector<ScriptStep> steps;
    if (!LoadRunInputs(o, steps, error)) return FailRun(o, error);
    engine::World world;
    if (!PrepareRun(o, world, error)) return FailRun(o, error);
    ScriptPlayer player(std::move(steps));
    const int64_t total = RunFrames(o.frames, player.TotalFrames(), false);
    const float dt = 1.0f / 60.0f;
    for (int64_t f = 0; f < total; ++f) {
        if (!player.Feed(world, error)) return FailRun(o, error);
        world.Step(dt);
    }
    if (!o.stateOut.empty() && !WriteStateFile(o.stateOut, world, total, error)) return FailRun(o, error);
    return 0;
}

}  // namespace app
