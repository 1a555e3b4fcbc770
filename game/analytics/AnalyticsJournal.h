#pragma once
// Where the local analytics services write what they send: one JSON object a line in
// analytics.jsonl in the persistent data folder, each with the frame and the wall-clock time.
// A folder that cannot take the file gives one warning and nothing more is written there.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game {

// An app event's parameters; the game's events carry whole numbers (the level).
using AppEventParams = std::map<std::string, int64_t>;

// Each append writes one record with "frame" and "time" added; false when it could not be
// written.
class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // {"type": "activateApp"}
    static bool AppendActivation();
    // {"type": "appEvent", "event", "valueToSum" (when given), "params"}
    static bool AppendAppEvent(const std::string& event, std::optional<float> valueToSum, const AppEventParams& params);
    // {"type": "attributionStart", "environment", "logLevel", "allowSuppressLogLevel",
    // "sendInBackground", "appToken": "set"}; the token itself is never written.
    static bool AppendAttributionStart(const char* environment, const char* logLevel, bool allowSuppressLogLevel,
                                       bool sendInBackground);
    static std::string Path();
};

}  // namespace game
