// Headless runs of the real level scene: the analytics journal and the state summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "content/analytics/Analytics.h"
#include "engine/Log.h"
#include "game/analytics/AnalyticsSettings.h"
#include "support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A run on saved level 3 reports level 4; the state lists the event and the one start, and
// the app token shows nowhere, neither in the journal nor in the state.
TEST(AnalyticsRunTest, AHeadlessRunReportsTheSavedLevelPlusOneAndCountsTheStart) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("data"));
    WriteFile(dir.File("data/settings.json"), R"({"energy": 73, "priceLevel": 2, "level": 3, "fieldData": []})");
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.File("data");
    o.frames = 10;
    o.stateOut = dir.File("state.json");
    engine::Log::Capture log;
    ASSERT_EQ(app::RunHeadless(o), 0);

    const std::string stateText = ReadFile(o.stateOut);
    const nlohmann::json analytics = nlohmann::json::parse(stateText)["analytics"];
    EXPECT_EQ(analytics["events"], nlohmann::json::parse(R"([{"event": "Level Started", "params": {"Level": 4}}])"));
    EXPECT_EQ(analytics["attributionStarts"], 1);

    const std::string journal = ReadFile(dir.File("data/analytics.jsonl"));
    std::istringstream lines(journal);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_TRUE(j["frame"].is_number_integer()) << line;
        EXPECT_TRUE(j["time"].is_string()) << line;
    }
    EXPECT_EQ(n, 3);  // the start, the activation, the event
    const std::string token = content::AttributionAppSettings()->appToken;
    EXPECT_EQ(journal.find(token), std::string::npos);
    EXPECT_EQ(stateText.find(token), std::string::npos);
    for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

}  // namespace
