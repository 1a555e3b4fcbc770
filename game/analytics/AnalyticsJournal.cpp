/*
 * Writes analytics records as lines of JSON. The public methods each build a record and pass it to
 * Append, which stamps it with frame and time and writes it through WriteLine. The first failure
 * stores the path in FailedPath, and later records for that path are dropped without another try.
 */
#include "game/analytics/AnalyticsJournal.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/DataDir.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The folder whose journal failed; nothing is written there again in this run.
std::string& FailedPath() {
    // Holds a single path, the latest that failed.
    static std::string path;
    return path;
}

std::string WallClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The part below a second, which strftime can't print: 1234567 ms leaves 567.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Padded to three digits, so 7 ms reads .007Z; the Z marks UTC, which gmtime_r gave.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

// Appends one line in a single write. Only a regular file is written: a FIFO or a device
// at the path is refused without being waited on.
bool WriteLine(const std::string& path, const std::string& line, std::string& reason) {
    // O_APPEND puts each write at the file's current end, so earlier records are kept.
    engine::FileHandle f = engine::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, reason);
    if (!f.IsOpen()) return false;
    const ssize_t n = ::write(f.Fd(), line.data(), line.size());
    // A partial write counts as a failure too, though the bytes already written stay in the file.
    if (n == static_cast<ssize_t>(line.size())) return true;
    reason = n < 0 ? std::strerror(errno) : "short write";
    return false;
}

// Writes `record` with the frame and the wall-clock time added.
bool Append(Json record) {
    const std::string path = AnalyticsJournal::Path();
    // Compared by path, so moving the data folder lets writing start again.
    if (FailedPath() == path) return false;
    // Added last, and ordered_json keeps insertion order, so both stamps end the line.
    record["frame"] = engine::Time::FrameCount();
    record["time"] = WallClock();
    std::string reason;
    // dump() without an indent escapes line breaks inside strings, so a record stays on one line.
    if (WriteLine(path, record.dump() + "\n", reason)) return true;
    // Set along with the warning, which therefore isn't repeated for each further record.
    FailedPath() = path;
    engine::Log::Warning("Could not write analytics file " + path + ": " + reason + "; analytics reports nothing");
    return false;
}

}  // namespace

std::string AnalyticsJournal::Path() { return engine::DataDir::Path() + "/" + kFileName; }

bool AnalyticsJournal::AppendActivation() { return Append({{"type", "activateApp"}}); }

bool AnalyticsJournal::AppendAppEvent(const std::string& event, std::optional<float> valueToSum,
                                      const AppEventParams& params) {
    Json record = {{"type", "appEvent"}, {"event", event}};
    // The key is left out when no value is given, not written as null.
    if (valueToSum) record["valueToSum"] = *valueToSum;
    // Starting from an object makes empty parameters read {} and not null.
    Json p = Json::object();
    for (const auto& [key, value] : params) p[key] = value;
    record["params"] = std::move(p);
    return Append(std::move(record));
}

bool AnalyticsJournal::AppendAttributionStart(const char* environment, const char* logLevel,
                                              bool allowSuppressLogLevel, bool sendInBackground) {
    return Append({{"type", "attributionStart"},
                   {"environment", environment},
                   {"logLevel", logLevel},
                   {"allowSuppressLogLevel", allowSuppressLogLevel},
                   {"sendInBackground", sendInBackground},
                   {"appToken", "set"}});
}

}  // namespace game
