// Whole levels through the headless runner and a script: boards that lose bare-handed (three
// bought units on the third level, one of them merged on the fifth) win once a weapon card
// arms one of their groups.
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.h"
#include "support/Json.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr char kStart[] = R"([{"wait": 30}, {"tap": "Level/StartButton"}, {"wait": 150})";
// Takes the first card up out of the strip, carries it over the viking of that level and drops it there.
std::string DropCard(int vikingLevel) {
    const std::string viking = "\"Piece viking " + std::to_string(vikingLevel) + "/Fighter 0\"";
    return R"(, {"press": "UI/WeaponCards/Strip/Content/Card 0"}, {"move": [540, 600], "frames": 10}, {"move": )" +
           viking + R"(, "frames": 10}, {"wait": 2}, {"release": )" + viking + R"(}, {"wait": 5})";
}

// A viking of `vikingLevel`, a centurion and a samurai at level 0, and one level-0 weapon piece
// of `weaponSubType` in the first weapon cell. Runs `script`, then up to `frames` in all.
nlohmann::json RunLevel(int level, int vikingLevel, int weaponSubType, const std::string& script, int64_t frames,
                        uint32_t seed) {
    TempDir dir;
    WriteFile(dir.File("settings.json"),
              R"({"energy": 0, "priceLevel": 0, "level": )" + std::to_string(level) + R"(, "fieldData": [
                   {"type": 1, "subType": 0, "level": )" +
                  std::to_string(vikingLevel) + R"(, "cell": 0, "saved": true},
                   {"type": 1, "subType": 1, "level": 0, "cell": 1, "saved": true},
                   {"type": 1, "subType": 3, "level": 0, "cell": 2, "saved": true},
                   {"type": 0, "subType": )" +
                  std::to_string(weaponSubType) + R"(, "level": 0, "cell": 0, "saved": true}]})");
    WriteFile(dir.File("script.json"), script + "]");
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.Path();
    o.scriptPath = dir.File("script.json");
    o.frames = frames;
    o.seed = seed;
    o.stateOut = dir.File("state.json");
    EXPECT_EQ(app::RunHeadless(o), 0);
    return testing_support::ParseJson(ReadFile(o.stateOut));
}

constexpr int64_t kToTheEnd = 60 * 40;  // the level is decided well within this

TEST(CardLevelTest, TheScriptedCardDropArmsTheVikingsGroupWithASword) {
    const auto state = RunLevel(2, 0, 0, kStart + DropCard(0), -1, 1);
    ASSERT_EQ(state["cards"].size(), 1u);
    EXPECT_EQ(state["cards"][0]["state"], "inactive");
    int swords = 0;
    for (const auto& f : state["battle"]["players"])
        if (f["weapon"] == "sword") {
            EXPECT_EQ(f["kind"], "viking");
            ++swords;
        }
    EXPECT_EQ(swords, 1);  // the level-0 viking's group is that one fighter
    EXPECT_TRUE(state["result"].is_null());
}

// Every kind of card turns the loss into a win, on a few seeds.
TEST(CardLevelTest, EachWeaponCardWinsTheLevelThatTheBareHandsLose) {
    struct Case {
        int level, vikingLevel;
    };
    for (const Case c : {Case{2, 0}, Case{4, 1}}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            EXPECT_EQ(RunLevel(c.level, c.vikingLevel, 0, kStart, kToTheEnd, seed)["result"], "lost");
            for (int weapon : {0, 1, 2}) {
                SCOPED_TRACE("weapon " + std::to_string(weapon));
                const auto state =
                    RunLevel(c.level, c.vikingLevel, weapon, kStart + DropCard(c.vikingLevel), kToTheEnd, seed);
                EXPECT_EQ(state["result"], "won");
                EXPECT_EQ(state["cards"][0]["state"], "inactive");
            }
        }
    }
}

// The hammer card on the bare viking of the fifth level loses on these seeds: the viking
// falls mid-attack. The fallen strike no more, so the enemies left when the last player
// fighter fell are still standing at the end, and no kill was paid after the loss.
TEST(CardLevelTest, ALostLevelEndsWithItsSurvivorsStanding) {
    for (uint32_t seed : {5u, 9u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto state = RunLevel(4, 0, 2, kStart + DropCard(0), kToTheEnd, seed);
        ASSERT_EQ(state["result"], "lost");
        ASSERT_EQ(state["cards"][0]["type"], "hammer");
        EXPECT_TRUE(state["battle"]["players"].empty());
        EXPECT_FALSE(state["battle"]["enemies"].empty());
    }
}

}  // namespace
