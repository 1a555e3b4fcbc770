/*
 * Runs the whole game through app::RunHeadless and checks what it leaves behind: the save in the
 * data folder and the JSON state written to stateOut. Each test prepares a temporary folder, runs
 * a fixed number of frames with a fixed seed and parses that state. The state's "save" object
 * shows the progress held in memory, which can differ from the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Runner.h"
#include "engine/Log.h"
#include "support/Json.h"
#include "support/TestSupport.h"

using testing_support::kDefaultSaveText;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The caller owns the capture, so it is already listening when the game starts and can be searched
// afterwards. An Error line in it fails the test.
nlohmann::json RunGame(const TempDir& dir, engine::Log::Capture& log) {
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.File("data");
    o.frames = 10;
    o.seed = 1;
    o.stateOut = dir.File("state.json");
    EXPECT_EQ(app::RunHeadless(o), 0);
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    return testing_support::ParseJson(ReadFile(o.stateOut));
}

// The data folder is not created beforehand, so the run has to make it.
TEST(CoreScenarioTest, AFreshDataFolderGetsTheDefaultSave) {
    TempDir dir;
    engine::Log::Capture log;
    nlohmann::json state = RunGame(dir, log);
    EXPECT_EQ(ReadFile(dir.File("data/settings.json")), kDefaultSaveText);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Save loading failed, creating new save..."));
    EXPECT_EQ(state["save"]["energy"], 100);
    EXPECT_EQ(state["save"]["priceLevel"], 0);
    EXPECT_EQ(state["save"]["level"], 0);
    EXPECT_TRUE(state["save"]["fieldData"].is_array());
    EXPECT_EQ(state["state"], "merge");
    EXPECT_TRUE(state["result"].is_null());
}

TEST(CoreScenarioTest, ADamagedSaveIsReportedAndReplaced) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("data"));
    // Cut off in the middle of a row. The energy of 250 was readable, yet the state must show the
    // default 100.
    WriteFile(dir.File("data/settings.json"), "{\"energy\": 250, \"fieldData\": [{\"type\": 1,");
    engine::Log::Capture log;
    nlohmann::json state = RunGame(dir, log);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Save loading failed, creating new save..."), 1);
    EXPECT_EQ(ReadFile(dir.File("data/settings.json")), kDefaultSaveText);
    EXPECT_EQ(state["save"]["energy"], 100);
}

TEST(CoreScenarioTest, ASavedProgressIsCarriedIntoTheRun) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("data"));
    // Energy, priceLevel and level all differ from the defaults, so falling back to a new save
    // would be noticed.
    WriteFile(dir.File("data/settings.json"), R"({"energy": 73, "priceLevel": 2, "level": 3, "fieldData": []})");
    engine::Log::Capture log;
    nlohmann::json state = RunGame(dir, log);
    EXPECT_EQ(state["save"]["energy"], 73);
    EXPECT_EQ(state["save"]["priceLevel"], 2);
    EXPECT_EQ(state["save"]["level"], 3);
}

// A run whose frames take a level to its end reports the result and the kills, and its save
// as the game left it: the kill energy in memory, the file as of the last write.
TEST(CoreScenarioTest, ARunThatEndsALevelReportsTheResultAndTheSaveAsLeft) {
    TempDir dir;
    WriteFile(dir.File("script.json"),
              R"([{"tap": "Level/Portal"}, {"wait": 40}, {"tap": "Level/Portal"}, {"wait": 40},
                  {"tap": "Level/Portal"}, {"wait": 40}, {"tap": "Level/Portal"}, {"wait": 40},
                  {"tap": "Level/StartButton"}])");
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.File("data");
    o.scriptPath = dir.File("script.json");
    // 2400 frames, enough for the fight to finish with this seed and script.
    o.frames = 60 * 40;
    o.seed = 3;
    o.stateOut = dir.File("state.json");
    ASSERT_EQ(app::RunHeadless(o), 0);
    nlohmann::json state = testing_support::ParseJson(ReadFile(o.stateOut));
    EXPECT_EQ(state["result"], "won");
    EXPECT_EQ(state["state"], "fight");
    EXPECT_EQ(state["killedThisRound"], 2);
    EXPECT_EQ(state["enemies"], 0);
    // The file was last written at the last purchase and never saw the two kills' 5 each.
    const int onFile = testing_support::ParseJson(ReadFile(dir.File("data/settings.json")))["energy"];
    // The bound is 100 - 5 - 8 - 12 = 75.
    EXPECT_LE(onFile, 100 - 5 - 8 - 12);
    // With 75 on file, for example, memory would hold 85.
    EXPECT_EQ(state["save"]["energy"], onFile + 2 * 5);
}

}  // namespace
