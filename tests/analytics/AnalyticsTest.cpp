#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/AppVisibility.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/AttributionSdk.h"
#include "game/analytics/SocialNetworkSdk.h"
#include "game/battle/LevelController.h"
#include "game/core/DebugSettings.h"
#include "game/core/Deps.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFile.h"
#include "support/Json.h"
#include "support/TestSupport.h"

using namespace game;
using engine::LogLevel;
using testing_support::ReadFile;
using testing_support::StepFrames;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

constexpr const char* kToken = "a1b2c3d4e5f6";
constexpr const char* kInitFailed = "Failed to initialize the social network SDK";

using Sent = std::vector<std::pair<std::string, int64_t>>;  // event name, "Level"

// Every line of the journal, parsed.
std::vector<nlohmann::json> Journal() {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadFile(AnalyticsJournal::Path()));
    for (std::string line; std::getline(in, line);) lines.push_back(testing_support::ParseJson(line));
    return lines;
}
int JournalCount(const std::string& type) {
    int n = 0;
    for (const auto& l : Journal()) n += l["type"] == type;
    return n;
}

Sent SentEvents() {
    Sent out;
    for (const auto& e : SocialNetworkSdk::SentEvents()) out.push_back({e.name, e.params.at("Level")});
    return out;
}

// A level scene of the scene root, an empty level and the analytics controller, as authored.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDir::Override(dir.Path());
        sdk->appId = "1234";
        sdk->initFrames = 3;
        SocialNetworkSdk::UseSettings(sdk);
        token->appToken = kToken;
        deps->debugSettings = std::make_shared<DebugSettings>();
        auto level = engine::MakeTemplate("Level", [](engine::SceneObject& root) { root.AddComponent<LevelController>(); });
        world.SetSceneBuilder([this, level](engine::World& w) {
            auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
            gm.deps = deps;
            gm.levelTemplate = level;
            auto& analytics = w.CreateObject("AnalyticsController").AddComponent<AnalyticsController>();
            analytics.deps = deps;
            analytics.attribution = token;
            controllers.push_back(&analytics);
        });
    }
    void TearDown() override {
        SocialNetworkSdk::UseSettings(nullptr);
        engine::AppVisibility::SetShown(true);
    }

    // The scene's one fighter death that decides it.
    void End(bool won) {
        deps->players.resize(won ? 1 : 0);
        deps->enemies.resize(won ? 0 : 1);
        deps->onFighterKilled.Raise(nullptr);
    }
    // The menus' buttons: the load happens at the end of the frame.
    void NextLevel() {
        deps->gm->LoadNextLevel();
        StepFrames(world, 1);
    }
    void Restart() {
        deps->gm->RestartLevel();
        StepFrames(world, 1);
    }
    void StepUntilInitialized() {
        for (int i = 0; i < 10 && !SocialNetworkSdk::IsInitialized(); ++i) StepFrames(world, 1);
        ASSERT_TRUE(SocialNetworkSdk::IsInitialized());
    }

    TempDir dir;
    std::shared_ptr<SocialNetworkSettings> sdk = std::make_shared<SocialNetworkSettings>();
    std::shared_ptr<AttributionSettings> token = std::make_shared<AttributionSettings>();
    std::shared_ptr<Deps> deps = std::make_shared<Deps>();
    std::vector<AnalyticsController*> controllers;  // in scene order; they all survive loads
    engine::World world;
};

// Ten level scenes: ten controllers with the first as the instance, ten attribution starts on
// ten host objects, and per scene exactly one "Level Started" and one result, each carrying
// the saved level + 1 across next level (won) and restart (lost).
TEST_F(AnalyticsTest, TenScenesGiveTenControllersTenStartsAndOneStartAndResultEach) {
    world.LoadSceneNow();
    StepFrames(world, 1);
    StepUntilInitialized();
    Sent expected;
    int level = 1;
    for (int scene = 0; scene < 10; ++scene) {
        SCOPED_TRACE(scene);
        const bool won = scene % 3 != 1;
        expected.push_back({"Level Started", level});
        expected.push_back({won ? "Win" : "Lose", level});
        StepFrames(world, 2);
        End(won);
        End(won);  // a later death decides nothing more
        StepFrames(world, 1);
        if (scene == 9) break;
        if (won) {
            NextLevel();
            ++level;
        } else {
            Restart();
        }
    }
    EXPECT_EQ(SentEvents(), expected);
    EXPECT_EQ(deps->save->level + 1, level);

    ASSERT_EQ(controllers.size(), 10u);
    EXPECT_EQ(AnalyticsController::instance.get(), controllers[0]);
    int alive = 0, hosts = 0;
    for (auto* root : world.Roots()) {
        alive += root->GetComponent<AnalyticsController>() != nullptr;
        hosts += root->Name() == AttributionSdk::kHostName && root->GetComponent<AttributionSdk>();
    }
    EXPECT_EQ(alive, 10);
    EXPECT_EQ(hosts, 10);
    EXPECT_EQ(AttributionSdk::StartCount(), 10);
    EXPECT_EQ(JournalCount("attributionStart"), 10);
    // Initialised once, then every later scene activates the app.
    EXPECT_EQ(JournalCount("activateApp"), 10);

    const nlohmann::json start = Journal().front();
    EXPECT_EQ(start["type"], "attributionStart");
    EXPECT_EQ(start["environment"], "production");
    EXPECT_EQ(start["logLevel"], "info");
    EXPECT_EQ(start["allowSuppressLogLevel"], true);
    EXPECT_EQ(start["sendInBackground"], true);
}

// The first scene's report waits for the SDK and goes out in the update phase of the frame in
// which the SDK reports itself initialised (its activation is logged in that frame too); once
// the SDK is ready, a scene's start report goes out within the scene's first frame.
TEST_F(AnalyticsTest, AReportMadeBeforeInitialisationIsSentInTheFirstUpdateAfterIt) {
    world.LoadSceneNow();
    while (!SocialNetworkSdk::IsInitialized()) {
        ASSERT_TRUE(SocialNetworkSdk::SentEvents().empty());
        ASSERT_LT(world.time().frameCount, 10);
        StepFrames(world, 1);
    }
    EXPECT_EQ(SentEvents(), (Sent{{"Level Started", 1}}));
    std::vector<nlohmann::json> lines = Journal();
    ASSERT_EQ(lines.size(), 3u);  // attribution start, activation, event
    EXPECT_EQ(lines[1]["type"], "activateApp");
    EXPECT_EQ(lines[2]["event"], "Level Started");
    EXPECT_EQ(lines[2]["params"], nlohmann::json({{"Level", 1}}));
    EXPECT_EQ(lines[2]["frame"], world.time().frameCount);
    EXPECT_EQ(lines[1]["frame"], world.time().frameCount);
    EXPECT_GT(world.time().frameCount, 1);

    Restart();
    StepFrames(world, 1);
    EXPECT_EQ(SentEvents(), (Sent{{"Level Started", 1}, {"Level Started", 1}}));
    EXPECT_EQ(Journal().back()["frame"], world.time().frameCount);
}

// A saved level at the int32 limit (only a damaged save holds one) is reported as that level,
// not one past it, and a win keeps it there.
TEST_F(AnalyticsTest, ASavedLevelAtTheLimitIsReportedAtTheLimit) {
    WriteFile(dir.File("settings.json"), R"({"level": 2147483647})");
    world.LoadSceneNow();
    StepUntilInitialized();
    End(true);
    StepFrames(world, 1);
    NextLevel();
    StepFrames(world, 2);
    EXPECT_EQ(deps->save->level, 2147483647);
    EXPECT_EQ(SentEvents(), (Sent{{"Level Started", 2147483647}, {"Win", 2147483647}, {"Level Started", 2147483647}}));
}

// A failed initialisation is logged once; the reports wait, with no time-out, and the next
// scene's controller initialises again. The waiting sends go by reference to the first
// controller's table, so they carry what it holds when they finally go: the new scene's level.
TEST_F(AnalyticsTest, AFailedInitialisationIsLoggedOnceAndRetriedByTheNextScene) {
    sdk->failedInits = 1;
    engine::Log::Capture log;
    world.LoadSceneNow();
    StepFrames(world, 30);
    EXPECT_EQ(log.Count(LogLevel::Info, kInitFailed), 1);
    EXPECT_FALSE(SocialNetworkSdk::IsInitialized());
    End(true);
    StepFrames(world, 30);
    EXPECT_TRUE(SocialNetworkSdk::SentEvents().empty());
    EXPECT_EQ(JournalCount("appEvent"), 0);

    NextLevel();
    StepUntilInitialized();
    EXPECT_EQ(SentEvents(), (Sent{{"Level Started", 2}, {"Win", 2}, {"Level Started", 2}}));
    EXPECT_EQ(log.Count(LogLevel::Info, kInitFailed), 1);
    EXPECT_EQ(JournalCount("activateApp"), 1);
    EXPECT_EQ(JournalCount("appEvent"), 3);
}

// An app id left empty fails every initialisation: one line per scene that tried, nothing sent.
TEST_F(AnalyticsTest, WithoutAnAppIdEveryInitialisationFails) {
    sdk->appId.clear();
    engine::Log::Capture log;
    world.LoadSceneNow();
    StepFrames(world, 10);
    Restart();
    StepFrames(world, 10);
    EXPECT_EQ(log.Count(LogLevel::Info, kInitFailed), 2);
    EXPECT_TRUE(SocialNetworkSdk::SentEvents().empty());
}

// A data folder that cannot take the journal: one warning for the whole run, nothing reported,
// and the game goes on from scene to scene.
TEST_F(AnalyticsTest, AnUnwritableDataFolderGivesOneWarningAndReportsNothing) {
    WriteFile(dir.File("blocker"), "x");
    engine::DataDir::Override(dir.File("blocker") + "/data");
    engine::Log::Capture log;
    world.LoadSceneNow();
    StepFrames(world, 10);
    End(true);
    StepFrames(world, 2);
    NextLevel();
    StepFrames(world, 10);

    int warnings = 0;
    for (const auto& l : log.Lines()) {
        if (l.level != LogLevel::Warning) continue;
        ++warnings;
        EXPECT_EQ(l.text.rfind("Could not write analytics file " + AnalyticsJournal::Path() + ": ", 0), 0u) << l.text;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(SocialNetworkSdk::SentEvents().empty());
    EXPECT_EQ(AttributionSdk::StartCount(), 0);
    EXPECT_EQ(world.SceneLoadCount(), 2);
    EXPECT_EQ(deps->save->level, 1);
}

// The attribution start checks the token's form and needs its host on the object name it
// expects; the token itself never reaches the log or the journal.
TEST(AttributionSdkTest, StartsOnlyWithAWellFormedTokenOnANamedHost) {
    struct Case {
        const char* what;
        std::string token;
        const char* hostName;
        bool starts;
    } cases[] = {
        {"well formed", "k7q2m9x4w1pz", AttributionSdk::kHostName, true},
        {"digits only", "012345678901", AttributionSdk::kHostName, true},
        {"empty", "", AttributionSdk::kHostName, false},
        {"eleven", "k7q2m9x4w1p", AttributionSdk::kHostName, false},
        {"thirteen", "k7q2m9x4w1pzz", AttributionSdk::kHostName, false},
        {"upper case", "k7q2m9X4w1pz", AttributionSdk::kHostName, false},
        {"punctuation", "k7q2m9x4w1p-", AttributionSdk::kHostName, false},
        {"host misnamed", "k7q2m9x4w1pz", "Attribution", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        engine::DataDir::Override(dir.Path());
        engine::World world;
        {
            engine::World::Batch batch(world);
            world.CreateObject(c.hostName).AddComponent<AttributionSdk>();
        }
        engine::Log::Capture log;
        AttributionConfig config(c.token, AttributionEnvironment::Production, true);
        config.SetLogLevel(AttributionLogLevel::Info);
        AttributionSdk::Start(config);
        EXPECT_EQ(AttributionSdk::StartCount(), c.starts ? 1 : 0);
        int warnings = 0;
        for (const auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.starts ? 0 : 1);
        for (const auto& l : log.Lines()) {
            if (!c.token.empty()) {
                EXPECT_EQ(l.text.find(c.token), std::string::npos) << l.text;
            }
        }
        const std::string journal = std::filesystem::exists(AnalyticsJournal::Path()) ? ReadFile(AnalyticsJournal::Path()) : "";
        EXPECT_EQ(journal.empty(), !c.starts);
        if (!c.token.empty()) {
            EXPECT_EQ(journal.find(c.token), std::string::npos);
        }
    }
}

}  // namespace
