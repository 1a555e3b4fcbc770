#pragma once
// Where the local analytics services write what they send: one JSON object a line in
// analytics.jsonl in the persistent data folder, each with the frame and the wall-clock time.
// A folder that cannot take the file gives one warning and nothing more is written there.
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Appends `record` with "frame" and "time" added. False when it could not be written.
    static bool Append(nlohmann::ordered_json record);
    static std::string Path();
};

}  // namespace game
