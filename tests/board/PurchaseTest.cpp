// Buying at the portal through the real level scene and pointer rays.
#include <nlohmann/json.hpp>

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
    auto file = nlohmann::json::parse(testing_support::ReadFile(dir.File("settings.json")));
    EXPECT_EQ(file["energy"], 95);
    EXPECT_EQ(file["priceLevel"], 1);
    ASSERT_EQ(file["fieldData"].size(), 1u);
    EXPECT_EQ(file["fieldData"][0]["type"], 1);
    EXPECT_EQ(file["fieldData"][0]["cell"], cellIndex);
    EXPECT_EQ(file["fieldData"][0]["level"], 0);

    // The flight arcs above both ends and lands on the cell.
    Vector3 cellPos = Cell(MergeableType::unit, cellIndex).transform().Position();
    float top = 0;
    for (int i = 0; i < 60 && piece->IsThrowing(); ++i) {
        Step();
        top = std::max(top, piece->transform().Position().y);
    }
    EXPECT_FALSE(piece->IsThrowing());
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
        testing_support::TempDir own;
        engine::DataDir::Override(own.Path());
        testing_support::WriteFile(own.File("settings.json"), SaveText(c.energy, 0, {}));
        engine::World w;
        content::Boot(w);
        testing_support::StepFrames(w, 2);
        auto d = content::RunDeps();
        std::string before = testing_support::ReadFile(own.File("settings.json"));
        Vector3 portal = w.Find("Level/Portal")->transform().Position();
        Vector3 s = w.MainCamera()->WorldToScreenPoint(portal);
        for (int tap = 0; tap < 2; ++tap) {
            w.pointer().Down({s.x, s.y});
            testing_support::StepFrames(w, 1);
            w.pointer().Up({s.x, s.y});
            testing_support::StepFrames(w, 1);
        }
        // The second tap finds 0 energy below the next price.
        EXPECT_EQ(d->save->energy, c.buys ? 0 : c.energy);
        EXPECT_EQ(d->portal->unitsSpawned(), c.buys ? 1 : 0);
        EXPECT_EQ(d->save->fieldData.size(), c.buys ? 1u : 0u);
        if (!c.buys) {
            EXPECT_EQ(testing_support::ReadFile(own.File("settings.json")), before);
        }
    }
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
