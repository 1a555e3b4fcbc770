// Buying at the portal through the real level scene and pointer rays.

#include <vector>

#include "game/core/MergeList.h"
#include "game/core/SpawnEnergyPrices.h"
#include "support/Json.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

int PiecesOn(BoardTest& t, MergeableType k, int cells) {
    int n = 0;
    for (int i = 0; i < cells; ++i) n += t.Cell(k, i).occupied() ? 1 : 0;
    return n;
}

TEST_F(BoardTest, PurchaseChargesAdvancesThePriceThrowsAPieceThatHoldsItsCellAndSaves) {
    Boot();
    ASSERT_EQ(Save().energy, 100);
    Tap(ScreenOf("Level/Portal"));

    EXPECT_TRUE(engine::math::ApproxEqual(SoundAt("spawn"), world.Find("Level/Portal")->transform().Position()));
    EXPECT_EQ(Save().energy, 95);  // first price
    EXPECT_EQ(Save().priceLevel, 1);
    EXPECT_EQ(Portal().unitsSpawned(), 1);
    ASSERT_EQ(PiecesOn(*this, MergeableType::unit, 9), 1);  // weapons are locked: a unit cell
    EXPECT_EQ(PiecesOn(*this, MergeableType::weapon, 6), 0);
    int cellIndex = Save().fieldData.at(0).cell;
    game::BaseMergeable* piece = PieceIn(MergeableType::unit, cellIndex);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsThrowing());

    // Saved in its cell while still flying.
    auto file = testing_support::ParseJson(testing_support::ReadFile(dir.File("settings.json")));
    EXPECT_EQ(file["energy"], 95);
    EXPECT_EQ(file["priceLevel"], 1);
    ASSERT_EQ(file["fieldData"].size(), 1u);
    EXPECT_EQ(file["fieldData"][0]["type"], 1);
    EXPECT_EQ(file["fieldData"][0]["cell"], cellIndex);
    EXPECT_EQ(file["fieldData"][0]["level"], 0);

    // The flight arcs above both ends and lands on the cell.
    Vector3 cellPos = Cell(MergeableType::unit, cellIndex).transform().Position();
    float top = 0;
    int frames = 1;  // the first flight step ran within the purchase
    for (; frames < 60 && piece->IsThrowing(); ++frames) {
        Step();
        top = std::max(top, piece->transform().Position().y);
    }
    EXPECT_FALSE(piece->IsThrowing());
    // The flight lasts the authored move time; the landing comes at the step after the last move.
    EXPECT_NEAR(frames / 60.0f, deps->settings->throwSettings.moveTime, 3.0f / 60);
    EXPECT_GT(top, 1.5f);
    Step(30);
    EXPECT_NEAR(glm::distance(piece->transform().Position(), cellPos), 0.0f, 1e-3f);

    // The next purchases cost the next prices; the cell in use is not offered again.
    Tap(ScreenOf("Level/Portal"));
    Tap(ScreenOf("Level/Portal"));
    EXPECT_EQ(Save().energy, 95 - 8 - 12);
    EXPECT_EQ(Save().priceLevel, 3);
    EXPECT_EQ(PiecesOn(*this, MergeableType::unit, 9), 3);
    EXPECT_EQ(Save().fieldData.size(), 3u);
}

TEST_F(BoardTest, EnergyEqualToThePriceBuysAndOneBelowBuysNothing) {
    struct Case {
        int energy;
        bool buys;
    } cases[] = {{5, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        Boot(SaveText(c.energy, 0, {}));  // each case on a freshly loaded scene
        std::string before = testing_support::ReadFile(dir.File("settings.json"));
        for (int tap = 0; tap < 2; ++tap) Tap(ScreenOf("Level/Portal"));
        // The second tap finds 0 energy below the next price.
        EXPECT_EQ(Save().energy, c.buys ? 0 : c.energy);
        EXPECT_EQ(Portal().unitsSpawned(), c.buys ? 1 : 0);
        EXPECT_EQ(Save().fieldData.size(), c.buys ? 1u : 0u);
        if (!c.buys) {
            EXPECT_EQ(testing_support::ReadFile(dir.File("settings.json")), before);
        }
    }
}

TEST_F(BoardTest, PricesAdvanceToTheLastOneWhichThenRepeats) {
    Boot();
    deps->prices->SetPrices({5, 8, 12});
    WriteCounter writes(dir);
    const int costs[] = {5, 8, 12, 12};
    int energy = Save().energy;
    for (int cost : costs) {
        SCOPED_TRACE(cost);
        Tap(ScreenOf("Level/Portal"));
        energy -= cost;
        EXPECT_EQ(Save().energy, energy);
    }
    EXPECT_EQ(Save().priceLevel, 2);
    EXPECT_EQ(Save().fieldData.size(), 4u);
    // One write per purchase: the price level never runs past the table to be clamped back.
    EXPECT_EQ(writes.Writes(), 4);
}

TEST_F(BoardTest, FreeCellsOnlyOnTheLockedWeaponFieldBuyNothing) {
    Boot();
    Place(MergeableType::unit, 0, 0, 0);
    game::BaseMergeable* second = Place(MergeableType::unit, 1, 3, 0);
    // The other unit cells are held without producing pieces, so weapons stay locked.
    for (int i = 2; i < 9; ++i) Cell(MergeableType::unit, i).SetUser(second);
    ASSERT_EQ(Portal().unitsSpawned(), 2);
    ASSERT_EQ(Portal().canBuy.count(MergeableType::unit), 1u);  // affordable, but no unit cell is free
    ASSERT_EQ(Portal().canBuy.count(MergeableType::weapon), 0u);
    int energy = Save().energy;
    WriteCounter writes(dir);
    Tap(ScreenOf("Level/Portal"));
    EXPECT_EQ(Save().energy, energy);
    EXPECT_EQ(Save().priceLevel, 0);
    EXPECT_EQ(writes.Writes(), 0);
    EXPECT_EQ(Portal().unitsSpawned(), 2);
    EXPECT_EQ(PiecesOn(*this, MergeableType::weapon, 6), 0);
}

TEST_F(BoardTest, AChainListedTwiceStandsTwiceAmongTheBuyableTypes) {
    Boot();
    deps->mergeData.push_back(deps->mergeData.front());  // the viking chain again
    Place(MergeableType::unit, 0, 0, 0);                  // any production refreshes the buyable set
    EXPECT_EQ(Portal().canBuy.at(MergeableType::unit), (std::vector<int>{0, 1, 3, 4, 0}));
}

TEST_F(BoardTest, WeaponsUnlockWithTheThirdUnitPieceProducedByPurchaseOrMerge) {
    Boot();
    Tap(ScreenOf("Level/Portal"));
    Tap(ScreenOf("Level/Portal"));
    EXPECT_EQ(Portal().canBuy.count(MergeableType::weapon), 0u);
    ASSERT_EQ(Portal().canBuy.at(MergeableType::unit).size(), 4u);
    Tap(ScreenOf("Level/Portal"));
    ASSERT_EQ(Portal().canBuy.count(MergeableType::weapon), 1u);
    EXPECT_EQ(Portal().canBuy.at(MergeableType::weapon).size(), 3u);
    // The weapon field now takes purchases too.
    for (int i = 0; i < 8; ++i) Tap(ScreenOf("Level/Portal"));
    EXPECT_GT(PiecesOn(*this, MergeableType::weapon, 6), 0);
}

TEST_F(BoardTest, AMergeResultCountsAsTheThirdUnitPiece) {
    Boot();
    Place(MergeableType::unit, 0, 0, 0);
    Place(MergeableType::unit, 1, 0, 0);
    EXPECT_EQ(Portal().canBuy.count(MergeableType::weapon), 0u);
    Drag(ScreenOf(CellPath(MergeableType::unit, 0)), ScreenOf(CellPath(MergeableType::unit, 1)));
    EXPECT_EQ(Portal().unitsSpawned(), 3);
    EXPECT_EQ(PiecesOn(*this, MergeableType::unit, 9), 1);
    EXPECT_EQ(Portal().canBuy.count(MergeableType::weapon), 1u);
}

TEST_F(BoardTest, RefusedPurchasesChargeNothingAndWriteNothing) {
    Boot();
    Place(MergeableType::unit, 0, 0, 0);
    int energy = Save().energy;
    {
        WriteCounter writes(dir);
        // A release of a dragged piece over the portal: the piece goes home, nothing is bought.
        Vector2 portal = ScreenOf("Level/Portal");
        Drag(ScreenOf(CellPath(MergeableType::unit, 0)), portal);
        EXPECT_EQ(Save().energy, energy);
        EXPECT_EQ(writes.Writes(), 0);
        EXPECT_EQ(deps->takenObject.get(), nullptr);
        EXPECT_EQ(PieceIn(MergeableType::unit, 0)->TargetPos(), Cell(MergeableType::unit, 0).transform().Position());
        // In the fight state taps do nothing.
        game::StaticSettings::state = game::GameState::fight;
        Tap(portal);
        EXPECT_EQ(Save().energy, energy);
        EXPECT_EQ(writes.Writes(), 0);
        game::StaticSettings::state = game::GameState::merge;
    }
    // Only the release counts: a press on a free cell that ends over the portal buys.
    engine::DataDir::Override(dir.Path());
    Drag(ScreenOf(CellPath(MergeableType::unit, 4)), ScreenOf("Level/Portal"));
    EXPECT_LT(Save().energy, energy);
}

TEST_F(BoardTest, AFullBoardRefusesThePurchase) {
    Boot();
    for (int i = 0; i < 9; ++i) Place(MergeableType::unit, i, i % 2 ? 0 : 3, i % 4);
    for (int i = 0; i < 6; ++i) Place(MergeableType::weapon, i, i % 3, 0);
    int energy = Save().energy;
    WriteCounter writes(dir);
    Tap(ScreenOf("Level/Portal"));
    EXPECT_EQ(Save().energy, energy);
    EXPECT_EQ(writes.Writes(), 0);
    EXPECT_TRUE(Portal().emptyCells.empty());
}

}  // namespace
}  // namespace board_test
