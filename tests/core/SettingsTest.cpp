/*
 * Checks the lookups that turn saved progress or a mergeable kind into prices, level goals,
 * offsets and subtypes. The fixture wires a save, the level table and the debug settings to one
 * Deps, so a test changes deps->save and then asks the other objects. A temporary data folder is
 * needed because constructing a SaveFile writes a file and GetPrice may write it again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/DataDir.h"
#include "game/core/DebugSettings.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/MergeList.h"
#include "game/core/SaveFile.h"
#include "game/core/SpawnEnergyPrices.h"
#include "support/TestSupport.h"

using namespace game;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The override comes first because the SaveFile constructor already touches the disk. SetDeps
    // takes a raw pointer, so deps has to outlive the lookups.
    void SetUp() override {
        engine::DataDir::Override(dir.Path());
        deps->save = std::make_shared<SaveFile>();
        deps->energyData = std::make_shared<LevelEnergyData>();
        deps->energyData->SetDeps(deps.get());
        deps->debugSettings = std::make_shared<DebugSettings>();
        deps->debugSettings->SetDeps(deps.get());
    }
    std::string SaveText() const { return ReadFile(dir.File("settings.json")); }
    TempDir dir;
    std::shared_ptr<Deps> deps = std::make_shared<Deps>();
};

TEST_F(SettingsTest, LevelTableGoesOnPastItsEndWithTheEnemyCapOnlyThere) {
    // Each row is the enemy count, then the win energy. Past row 9 every level adds 2 enemies and
    // 100 energy: level 12 gives 30 + 6 = 36 and 500 + 300 = 800. Level 40 would reach 92 enemies
    // and is held at 80, while its energy goes on to 3600.
    std::vector<LevelEnergyData::CustomLevelEnergy> rows(10, {5, 100});
    rows[3] = {95, 150};   // a row inside the table is not capped
    rows[9] = {30, 500};
    deps->energyData->SetCustomLevels(rows);
    struct Case {
        int level, win, enemies;
    } cases[] = {
        {3, 150, 95}, {9, 500, 30}, {10, 600, 32}, {12, 800, 36}, {34, 3000, 80}, {40, 3600, 80},
        {-3, 100, 5},  // a damaged save's negative level reads as level 0
    };
    for (const auto& c : cases) {
        deps->save->level = c.level;
        EXPECT_EQ(deps->energyData->GetWinEnergy(), c.win) << "level " << c.level;
        EXPECT_EQ(deps->debugSettings->GetEnemyAmount(), c.enemies) << "level " << c.level;
        EXPECT_EQ(deps->save->level, c.level);  // never rewritten by a lookup
    }
}

TEST_F(SettingsTest, GetPriceClampsAPriceLevelPastTheEndAndWritesOnce) {
    SpawnEnergyPrices prices;
    prices.SetPrices({10, 20, 30, 40, 50});
    EXPECT_EQ(prices.GetLength(), 5);
    const std::string initial = SaveText();

    deps->save->priceLevel = 4;
    EXPECT_EQ(prices.GetPrice(*deps), 50);
    EXPECT_EQ(SaveText(), initial);  // in range: nothing written

    // Five prices make 4 the last index, so 7 is lowered to 4 in the save and written.
    deps->save->priceLevel = 7;
    EXPECT_EQ(prices.GetPrice(*deps), 50);
    EXPECT_EQ(deps->save->priceLevel, 4);
    EXPECT_NE(SaveText().find("\"priceLevel\": 4"), std::string::npos);

    // A negative level is priced as index 0 but stays -2 in memory, and nothing is written.
    deps->save->priceLevel = -2;
    const std::string clamped = SaveText();
    EXPECT_EQ(prices.GetPrice(*deps), 10);
    EXPECT_EQ(deps->save->priceLevel, -2);
    EXPECT_EQ(SaveText(), clamped);
}

TEST(SettingsLookupTest, MouseOffsetAndChainSubtypeFollowTheKind) {
    GameSettings s;
    s.SetMouseOffsets({0, 1, 0}, {0, 2, 0});
    EXPECT_EQ(s.GetMouseOffset(MergeableType::weapon), engine::Vector3(0, 2, 0));
    EXPECT_EQ(s.GetMouseOffset(MergeableType::unit), engine::Vector3(0, 1, 0));
    // A value other than weapon gets the unit offset.
    EXPECT_EQ(s.GetMouseOffset(static_cast<MergeableType>(5)), engine::Vector3(0, 1, 0));

    MergeList chain;
    chain.SetUnitType(UnitType::samurai);
    chain.SetWeaponType(WeaponType::rifle);
    // Both subtypes stay set; type alone decides which one GetSubType returns, 3 for samurai or 1
    // for rifle.
    chain.type = MergeableType::unit;
    EXPECT_TRUE(chain.IsUnit());
    EXPECT_EQ(chain.GetSubType(), 3);
    chain.type = MergeableType::weapon;
    EXPECT_FALSE(chain.IsUnit());
    EXPECT_EQ(chain.GetSubType(), 1);
}

}  // namespace
