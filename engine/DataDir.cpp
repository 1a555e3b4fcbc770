/*
 * Picks the data folder, creates it and tests that a file can be made in it. An override wins over
 * XDG_DATA_HOME, then HOME, then a folder under the working directory. The choice is made again at
 * each call, so an override affects later calls alone.
 */
#include "engine/DataDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/FileIO.h"

namespace engine {

namespace {
const std::string kAppName = "merge-battle";
std::string& OverridePath() {
    static std::string p;
    return p;
}
std::string DefaultPath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + kAppName;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + kAppName;
    return "./" + kAppName + "-data";
}
}  // namespace

// "/tmp/x//" is kept as "/tmp/x", and "/" stays whole. An empty path brings the default back.
void DataDir::Override(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    OverridePath() = p;
}

std::string DataDir::Location() { return OverridePath().empty() ? DefaultPath() : OverridePath(); }

std::string DataDir::Path() {
    std::string p = Location();
    std::error_code ec;
    // With ec passed, a failure does not throw; EnsureWritable notices it by looking for the
    // folder.
    std::filesystem::create_directories(p, ec);
    return p;
}

bool DataDir::EnsureWritable(std::string* error) {
    std::string p = Path();
    std::error_code ec;
    if (!std::filesystem::is_directory(p, ec)) {
        if (error) *error = "cannot create data folder " + p;
        return false;
    }
    // Made afresh, so a FIFO left at the probe's name cannot hold the start.
    const std::string probe = p + "/.write-test";
    std::string reason;
    if (!CreateFreshFile(probe, reason).IsOpen()) {
        if (error) *error = "data folder " + p + " is not writable";
        return false;
    }
    ::unlink(probe.c_str());
    return true;
}

}  // namespace engine
