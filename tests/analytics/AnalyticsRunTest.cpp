// Headless runs of the real level scene: the analytics journal and the state summary, and
// whole scripted levels reported through their menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "content/analytics/Analytics.h"
#include "engine/Log.h"
#include "game/analytics/AnalyticsSettings.h"
#include "support/Json.h"
#include "support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

using Json = nlohmann::json;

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
    const nlohmann::json analytics = testing_support::ParseJson(stateText)["analytics"];
    EXPECT_EQ(analytics["events"], testing_support::ParseJson(R"([{"event": "Level Started", "params": {"Level": 4}}])"));
    EXPECT_EQ(analytics["attributionStarts"], 1);

    const std::string journal = ReadFile(dir.File("data/analytics.jsonl"));
    std::istringstream lines(journal);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        const nlohmann::json j = testing_support::ParseJson(line);
        EXPECT_TRUE(j["frame"].is_number_integer()) << line;
        EXPECT_TRUE(j["time"].is_string()) << line;
    }
    EXPECT_EQ(n, 3);  // the start, the activation, the event
    const std::string token = content::AttributionAppSettings()->appToken;
    EXPECT_EQ(journal.find(token), std::string::npos);
    EXPECT_EQ(stateText.find(token), std::string::npos);
    for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

// A lone viking loses the first level; the lose menu's restart brings it back, six pieces
// bought at the portal win it, and the win menu moves on. Each start and result carries the
// saved level + 1, and each of the three scenes started the attribution service once.
TEST(AnalyticsRunTest, ScriptedLevelsReportTheirLevelAcrossRestartAndNextLevel) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("data"));
    WriteFile(dir.File("data/settings.json"),
              R"({"energy": 100, "priceLevel": 0, "level": 0,
                  "fieldData": [{"type": 1, "subType": 0, "level": 0, "cell": 4, "saved": true}]})");
    Json script = Json::array({{{"wait", 10}}, {{"tap", "Level/StartButton"}}, {{"wait", 3600}},
                               {{"tap", "UI/Menus/LoseMenu/Card/Inner/RestartButton"}}, {{"wait", 10}}});
    for (int i = 0; i < 6; ++i) {
        script.push_back({{"tap", "Level/Portal"}});
        script.push_back({{"wait", 40}});
    }
    for (const Json& step : Json::array({{{"tap", "Level/StartButton"}}, {{"wait", 5400}},
                                          {{"tap", "UI/Menus/WinMenu/Card/Inner/NextButton"}}, {{"wait", 10}}}))
        script.push_back(step);
    WriteFile(dir.File("script.json"), script.dump());

    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.File("data");
    o.seed = 3;
    o.scriptPath = dir.File("script.json");
    o.stateOut = dir.File("state.json");
    ASSERT_EQ(app::RunHeadless(o), 0);
    const Json state = testing_support::ParseJson(ReadFile(o.stateOut));
    EXPECT_EQ(state["sceneLoads"], 3);
    EXPECT_EQ(state["save"]["level"], 1);
    Json expected = Json::array();
    for (const auto& [event, level] : {std::pair{"Level Started", 1}, {"Lose", 1}, {"Level Started", 1},
                                       {"Win", 1}, {"Level Started", 2}})
        expected.push_back({{"event", event}, {"params", {{"Level", level}}}});
    EXPECT_EQ(state["analytics"]["events"], expected);
    EXPECT_EQ(state["analytics"]["attributionStarts"], 3);
}

}  // namespace
