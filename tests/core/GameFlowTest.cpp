/*
 * Runs the game manager in a small world whose scene is one manager and one level, and checks how
 * it starts up, decides a fight, reloads and pays for a win. The fixture, the manager and the
 * level share one context object that outlives every scene, so the tests act through it: they
 * resize the fighter lists, raise the death event and read back the save, the registries and the
 * events. Scene loads wait for the end of a frame, so a test that asks for one steps the world
 * before it looks at the new scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/DataDir.h"
#include "engine/World.h"
#include "game/core/DebugSettings.h"
#include "game/core/Deps.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/battle/LevelController.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"
#include "engine/physics/Collider.h"
#include "support/TestSupport.h"

using namespace game;
using testing_support::ReadFile;
using testing_support::StepFrames;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A level component that joins like the board's cells do: an event at enable, a registry
// entry at its first frame. After a reload exactly one of each must be there.
class LevelProbe : public engine::Component, public IPointerUp {
public:
    // The probe never takes this handler or its registry entry back itself, so a leftover after a
    // reload shows up in the counts.
    void OnEnable() override { deps->onStartPressed.Add(this, &LevelProbe::StartPressed); }
    void OnFirstFrame() override { deps->pointerUp.Add(object().GetComponent<engine::BoxCollider>(), this); }
    void OnPointerUp() override {}
    void StartPressed() { ++calls; }
    std::shared_ptr<Deps> deps;  // authored, like the board's cells
    int calls = 0;
};

// Lives through scene loads, so only the reset can drop its registry entries.
class Keeper : public engine::Component, public IPointerUp, public IPointerDown {
public:
    void OnPointerUp() override {}
    void OnPointerDown() override {}
};

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDir::Override(dir.Path());
        // Start from the other state, so that a later merge state can only have been set by the
        // scene's start.
        StaticSettings::state = GameState::fight;
        auto energy = std::make_shared<LevelEnergyData>();
        energy->SetDeps(deps.get());
        std::vector<LevelEnergyData::CustomLevelEnergy> rows;
        // Rows run from level 1 with 100 to level 6 with 600, so each payment tells which row was
        // used.
        for (int i = 0; i < 6; ++i) rows.push_back({i + 1, 100 * (i + 1)});
        energy->SetCustomLevels(rows);
        deps->energyData = energy;
        deps->debugSettings = std::make_shared<DebugSettings>();
        deps->settings = std::make_shared<GameSettings>();
        auto level = engine::MakeTemplate("Level", [this](engine::SceneObject& root) {
            root.AddComponent<LevelController>();
            root.AddComponent<engine::BoxCollider>();
            // OnEnable dereferences deps, so it has to be set here, before the level is enabled.
            root.AddComponent<LevelProbe>().deps = deps;
        });
        // The builder runs again at each load and hands the same context to a new manager.
        world.SetSceneBuilder([this, level](engine::World& w) {
            auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
            gm.deps = deps;
            gm.levelTemplate = level;
        });
        world.LoadSceneNow();
        // One frame lets the first-frame hooks run, which is when the probe enters the pointer
        // registry.
        StepFrames(world, 1);
    }
    // Looked up at each call because a reload replaces the manager; don't hold the reference
    // across a load.
    GameManager& gm() { return *deps->gm; }
    // The fighter leaves its list before the event is raised, so the handler sees the sizes after
    // the death. The list must not be empty.
    void Kill(std::vector<engine::Ref<BaseFighter>>& side) {
        side.pop_back();
        deps->onFighterKilled.Raise(nullptr);
    }

    TempDir dir;
    std::shared_ptr<Deps> deps = std::make_shared<Deps>();
    engine::World world;
    // Keeps each announced result in order, so a second announcement would show as an extra entry.
    struct EndRecorder {
        std::vector<bool> results;
        void Record(bool won) { results.push_back(won); }
    } ends;
    std::vector<bool>& results = ends.results;
};

TEST_F(GameFlowTest, StartUpWiresTheSceneIntoTheContext) {
    EXPECT_EQ(StaticSettings::state, GameState::merge);
    ASSERT_TRUE(deps->save);
    // Position 4 means energy is the first field, after the opening brace, a newline and two
    // spaces.
    EXPECT_EQ(ReadFile(dir.File("settings.json")).find("\"energy\": 100"), 4u);
    ASSERT_TRUE(deps->level);
    EXPECT_EQ(deps->level->deps, deps);
    EXPECT_EQ(deps->level->object().Name(), "Level");
    EXPECT_EQ(deps->level->object().Parent(), nullptr);
    EXPECT_EQ(deps->onFighterKilled.Count(), 1u);
}

TEST_F(GameFlowTest, ResultIsDecidedOnceWithTheWinTestedFirst) {
    struct Case {
        const char* what;
        int players, enemies;
        bool killPlayer;
        std::vector<bool> expected;
    } cases[] = {
        {"player dies, both sides go on", 2, 2, true, {}},
        {"last player dies, enemies remain", 1, 2, true, {false}},
        {"last enemy dies", 2, 1, false, {true}},
        {"both sides empty at one death", 0, 1, false, {true}},
    };
    for (const auto& c : cases) {
        gm().RestartLevel();
        StepFrames(world, 1);
        // Added after the reload, which empties onGameEnd; an earlier handler would be lost.
        deps->onGameEnd.Add(&ends, &EndRecorder::Record);
        results.clear();
        // Default-made entries are enough, since only the sizes of the lists matter here.
        deps->players.resize(c.players);
        deps->enemies.resize(c.enemies);
        Kill(c.killPlayer ? deps->players : deps->enemies);
        EXPECT_EQ(results, c.expected) << c.what;
        EXPECT_EQ(gm().GameEnded(), !c.expected.empty()) << c.what;
        // Later deaths change nothing once decided.
        deps->players.clear();
        deps->enemies.clear();
        deps->onFighterKilled.Raise(nullptr);
        // The undecided case is left out: with both lists now empty, the extra death decides it as
        // a win.
        if (!c.expected.empty()) {
            EXPECT_EQ(results, c.expected) << c.what;
        }
    }
}

TEST_F(GameFlowTest, WithNoGameEndHandlersTheResultIsStillDecided) {
    deps->players.resize(1);
    deps->enemies.resize(3);
    Kill(deps->players);
    EXPECT_TRUE(gm().GameEnded());
    EXPECT_FALSE(gm().LevelWon());
    deps->onGameEnd.Add(&ends, &EndRecorder::Record);
    // The lists would still give a loss, so an empty record shows that the result is not announced
    // again.
    deps->onFighterKilled.Raise(nullptr);
    EXPECT_TRUE(results.empty());
}

TEST_F(GameFlowTest, ReloadKeepsTheSaveObjectAndClearsEverythingTheOldSceneJoined) {
    SaveFile* save = deps->save.get();
    deps->save->energy = 777;  // in memory only
    // The file and the memory now disagree: energy 5 after the load would mean the save had been
    // read again.
    WriteFile(dir.File("settings.json"), R"({"energy": 5})");
    deps->fightEnergyAmount = 9;
    deps->killedThisRound = 3;
    deps->players.resize(2);
    deps->enemies.resize(1);
    // These refs turn false once their objects are gone, which a plain pointer could not show.
    engine::Ref<LevelProbe> oldProbe(deps->level->object().GetComponent<LevelProbe>());
    engine::Ref<LevelController> oldLevel = deps->level;
    StaticSettings::state = GameState::fight;
    auto& keeperObject = world.CreateObject("Keeper");
    keeperObject.SetSurviveLoads(true);
    auto* keeperCollider = &keeperObject.AddComponent<engine::BoxCollider>();
    auto* keeper = &keeperObject.AddComponent<Keeper>();
    deps->pointerUp.Add(keeperCollider, keeper);
    deps->pointerDown.Add(keeperCollider, keeper);
    deps->fields.Add(MergeableType::unit, nullptr);
    deps->onGameEnd.Add(&ends, &EndRecorder::Record);

    world.RequestSceneLoad();
    StepFrames(world, 1);  // the load happens at the end of this frame
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(deps->save.get(), save);
    EXPECT_EQ(deps->save->energy, 777);
    EXPECT_EQ(deps->fightEnergyAmount, 9);
    EXPECT_EQ(deps->killedThisRound, 0);
    EXPECT_TRUE(deps->players.empty());
    EXPECT_TRUE(deps->enemies.empty());
    EXPECT_FALSE(deps->takenObject);
    // The level's probe uses this registry too, so the keeper is looked up by its own key.
    EXPECT_FALSE(deps->pointerUp.Contains(keeperCollider));
    EXPECT_TRUE(deps->pointerDown.Empty());
    EXPECT_TRUE(deps->fields.Empty());
    EXPECT_TRUE(deps->onGameEnd.Empty());
    EXPECT_EQ(StaticSettings::state, GameState::merge);
    EXPECT_FALSE(gm().GameEnded());

    StepFrames(world, 1);  // the new scene's first frames
    EXPECT_EQ(deps->onStartPressed.Count(), 2u);  // the new level's island slide and its probe
    EXPECT_EQ(deps->pointerUp.Count(), 1u);
    EXPECT_EQ(deps->onFighterKilled.Count(), 1u);
    LevelProbe* probe = deps->level->object().GetComponent<LevelProbe>();
    // A new probe, not the old one: that one went with the old scene (its memory may well
    // hold the new one, so the addresses say nothing).
    ASSERT_TRUE(probe);
    EXPECT_FALSE(oldProbe);
    deps->onStartPressed.Raise();
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(GameFlowTest, LoadNextLevelPaysTheWinEnergyOfTheLevelJustWon) {
    deps->save->level = 4;
    deps->save->energy = 20;
    // Saved levels count from 0 and the rows from 1: level 4 is paid from row 5, so 20 + 500 =
    // 520.
    gm().LoadNextLevel();
    EXPECT_EQ(deps->save->energy, 520);
    EXPECT_EQ(deps->save->level, 5);
    // Read before any frame runs, so the write must happen within the call, ahead of the reload.
    const std::string text = ReadFile(dir.File("settings.json"));
    EXPECT_NE(text.find("\"energy\": 520"), std::string::npos);
    EXPECT_NE(text.find("\"level\": 5"), std::string::npos);
    const int loads = world.SceneLoadCount();
    StepFrames(world, 1);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
}

TEST(ExtentionsTest, PlanarDistanceIgnoresHeight) {
    // The ground offsets 3 and 4 give 5; with the height difference of 12 it would be 13.
    EXPECT_FLOAT_EQ(Extentions::PlanarDistance({0, 5, 0}, {3, -7, 4}), 5.0f);
}

}  // namespace
