// The start control and the restore of a saved board, on the real level scene.
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

TEST_F(BoardTest, StartWorksOnceAndOnlyAfterAUnitPieceWasProduced) {
    Boot();
    engine::SceneObject* start = world.Find("Level/StartButton");
    ASSERT_NE(start, nullptr);
    auto* anim = start->GetComponent<engine::Animator>();
    auto* col = start->GetComponent<engine::BoxCollider>();
    int startId = engine::Animator::StringToHash("start");
    int raised = 0;
    deps->onStartPressed.Add(engine::HandlerId::Tagged(this, 1), [&] { ++raised; });

    Tap(ScreenOf("Level/StartButton"));
    EXPECT_EQ(game::StaticSettings::state, game::GameState::merge);
    EXPECT_EQ(anim->TriggerSetCount(startId), 0);
    EXPECT_TRUE(col->Enabled());
    EXPECT_EQ(raised, 0);

    // A press that starts elsewhere and ends over the control counts, with a held piece too:
    // the fight starts and the piece, seated home again, no longer glides.
    game::BaseMergeable* piece = Place(U, 4, 0, 0);
    Press(ScreenOf(CellPath(U, 4)));
    MoveTo(ScreenOf("Level/StartButton"), 20);
    Vector3 released = piece->transform().Position();
    Release(ScreenOf("Level/StartButton"));
    EXPECT_EQ(game::StaticSettings::state, game::GameState::fight);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(col->Enabled());
    EXPECT_EQ(anim->TriggerSetCount(startId), 1);
    EXPECT_EQ(piece->cell(), &Cell(U, 4));
    EXPECT_FALSE(piece->IsTaken());
    Step(5);
    EXPECT_EQ(anim->TriggerConsumedCount(startId), 1);
    EXPECT_LT(glm::distance(piece->transform().Position(), released), 0.05f);

    // In the fight nothing more reaches the control, the portal or the cells.
    int energy = Save().energy;
    Tap(ScreenOf("Level/StartButton"));
    Tap(ScreenOf("Level/Portal"));
    Press(ScreenOf(CellPath(U, 4)));
    EXPECT_EQ(deps->takenObject.get(), nullptr);
    Release(ScreenOf(CellPath(U, 4)));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(anim->TriggerSetCount(startId), 1);
    EXPECT_EQ(Save().energy, energy);
}

TEST_F(BoardTest, AtStartEveryCellFadesOnItsOwnMaterialThenHides) {
    Boot();
    Place(U, 0, 0, 0);
    const auto& m = deps->settings->cellMaterials;
    engine::Color takenBefore = m.taken->color(), emptyBefore = m.empty->color();
    Tap(ScreenOf("Level/StartButton"));
    float duration = deps->settings->mergeToBattleCameraTransitionDuration;
    Step(static_cast<int>(duration * 60 / 2));
    game::CellController& full = Cell(U, 0);
    game::CellController& free = Cell(W, 3);
    EXPECT_TRUE(full.rend->HasOwnInstance());
    float a = full.rend->SharedMaterial()->GetColor(game::StaticSettings::baseColor).a;
    EXPECT_GT(a, 0.3f);
    EXPECT_LT(a, 0.7f);
    EXPECT_EQ(m.taken->color(), takenBefore);  // the shared looks stay
    EXPECT_EQ(m.empty->color(), emptyBefore);
    EXPECT_TRUE(free.object().ActiveSelf());
    Step(static_cast<int>(duration * 60 / 2) + 3);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(Cell(U, i).object().ActiveSelf()) << i;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Cell(W, i).object().ActiveSelf()) << i;
    EXPECT_EQ(deps->onPointerUp.Count(), 1u);  // only the piece's handler is left
}

// A damaged save's rows that cannot be placed are skipped, and only the rows that became pieces
// stay in the save: the next write (here after a win) carries the board as it stands, however
// many skipped rows the file held.
TEST_F(BoardTest, RestoreRebuildsSavedPiecesInPlaceAndKeepsOnlyTheRowsThatBecamePieces) {
    std::string text = SaveText(40, 2,
                                {
                                    {1, 0, 1, 0},   // viking level 1 in unit cell 0
                                    {1, 3, 0, 0},   // a second piece for the filled cell 0
                                    {5, 0, 0, 1},   // a kind with no field
                                    {1, 3, 0, 99},  // a cell outside the field
                                    {1, 2, 0, 2},   // enemy: no chain
                                    {1, 4, 4, 3},   // past the chain's last level
                                    {1, 4, 3, 4},   // army level 3
                                    {0, 1, 2, 5},   // rifle level 2 in weapon cell 5
                                    {1, 3, 0, 8},   // samurai in unit cell 8
                                });
    // And a thousand more rows for the filled cells.
    std::string more;
    for (int i = 0; i < 1000; ++i)
        more += ", {\"type\": 1, \"subType\": 1, \"level\": 0, \"cell\": " + std::to_string(i % 2 ? 4 : 8) + "}";
    text.insert(text.find("\n  ],"), more);
    Boot(text);
    ASSERT_NE(PieceIn(U, 0), nullptr);
    EXPECT_EQ(PieceIn(U, 0)->level(), 1);
    EXPECT_EQ(PieceIn(U, 0)->mergeSubType(), 0);
    EXPECT_EQ(PieceIn(U, 4)->mergeSubType(), 4);
    EXPECT_EQ(PieceIn(U, 4)->level(), 3);
    EXPECT_EQ(PieceIn(W, 5)->mergeSubType(), 1);
    EXPECT_EQ(PieceIn(W, 5)->type(), W);
    EXPECT_EQ(PieceIn(U, 8)->mergeSubType(), 3);
    for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_FALSE(Cell(U, i).occupied()) << i;
    EXPECT_EQ(Portal().unitsSpawned(), 3);
    // Placed without a throw, and three unit pieces open the weapons at once.
    EXPECT_FALSE(PieceIn(U, 0)->IsThrowing());
    EXPECT_TRUE(engine::math::ApproxEqual(PieceIn(U, 0)->transform().Position(), Cell(U, 0).transform().Position()));
    EXPECT_EQ(Portal().canBuy.count(W), 1u);

    // The restore itself writes nothing, but what the save holds is the board.
    const std::vector<game::FieldSaveData> board = {
        {U, 0, 1, 0, true}, {U, 4, 3, 4, true}, {W, 1, 2, 5, true}, {U, 3, 0, 8, true}};
    EXPECT_EQ(testing_support::ReadFile(dir.File("settings.json")), text);
    EXPECT_EQ(Save().fieldData, board);
    deps->gm->LoadNextLevel();
    Step(3);
    EXPECT_EQ(Save().fieldData, board);
    game::SaveFile written;
    EXPECT_EQ(written.fieldData, board);
    EXPECT_EQ(written.level, 1);
    EXPECT_EQ(written.priceLevel, 2);
    EXPECT_EQ(PieceIn(U, 4)->level(), 3);
}

}  // namespace
}  // namespace board_test
