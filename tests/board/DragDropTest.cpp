// Taking, dragging and dropping pieces through pointer rays on the real level scene.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InputManager.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

TEST_F(BoardTest, DropOnAnEqualPieceMergesIntoTheNextLevelAndSavesTwice) {
    Boot();
    game::BaseMergeable* a = Place(U, 0, 0, 0);
    game::BaseMergeable* b = Place(U, 1, 0, 0);
    WriteCounter writes(dir);
    Press(ScreenOf(CellPath(U, 0)));
    // Taken at rest on its cell: the take sound plays there.
    EXPECT_TRUE(engine::math::ApproxEqual(SoundAt("take"), Cell(U, 0).transform().Position()));
    MoveTo(ScreenOf(CellPath(U, 1)), 10);
    Release(ScreenOf(CellPath(U, 1)));

    EXPECT_EQ(writes.Writes(), 2);  // the merge's own write and the drop's
    // The merge sound plays where the held piece was, not at the piece it merged with.
    ASSERT_GT(glm::distance(a->transform().Position(), b->transform().Position()), 0.1f);
    EXPECT_TRUE(engine::math::ApproxEqual(SoundAt("merge"), a->transform().Position()));
    EXPECT_FALSE(Cell(U, 0).occupied());
    game::BaseMergeable* merged = PieceIn(U, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->level(), 1);
    EXPECT_EQ(merged->mergeSubType(), 0);
    EXPECT_FALSE(a->object().ActiveSelf());
    EXPECT_FALSE(b->object().ActiveSelf());
    EXPECT_EQ(a->cell(), nullptr);
    EXPECT_EQ(deps->takenObject.get(), nullptr);
    ASSERT_EQ(Save().fieldData.size(), 1u);
    EXPECT_EQ(Save().fieldData[0].cell, 1);
    EXPECT_EQ(Save().fieldData[0].level, 1);
    // Placed at once, no throw.
    EXPECT_FALSE(merged->IsThrowing());
    EXPECT_TRUE(engine::math::ApproxEqual(merged->transform().Position(), Cell(U, 1).transform().Position()));

    // The merged-away pieces are reused from the stock for the next level-0 pieces.
    size_t made = Portal().objectPool[U][0].size();
    a->transform().SetRotation(engine::math::Euler(0, 40, 0));
    EXPECT_EQ(Place(U, 5, 0, 0), a);
    // Moved and turned like a new piece.
    EXPECT_TRUE(engine::math::ApproxEqual(a->transform().Position(), Cell(U, 5).transform().Position()));
    EXPECT_NEAR(std::fabs(glm::dot(a->transform().Rotation(),
                                   world.Find("Level/Portal/ThrowPoint")->transform().Rotation())),
                1.0f, 1e-5f);
    EXPECT_EQ(Place(U, 6, 0, 0), b);
    EXPECT_EQ(Portal().objectPool[U][0].size(), made);
    EXPECT_TRUE(a->object().ActiveSelf());
    // A reused piece has joined the pointer-up event again, once: it still goes home.
    Drag(ScreenOf(CellPath(U, 5)), Sky());
    EXPECT_EQ(a->cell(), &Cell(U, 5));
    EXPECT_FALSE(a->IsTaken());
}

TEST_F(BoardTest, DropsThatMoveSwapOrSendThePieceHome) {
    // Each case: what the cell under the drop holds, where the drop lands, and the outcome.
    enum Outcome { Moved, Swapped, Home };
    struct Case {
        const char* name;
        int otherSub, otherLevel;  // piece in unit cell 4 (-1: none)
        std::string dropPath;      // empty: the sky, hitting nothing
        Outcome outcome;
        int writes;
    } cases[] = {
        {"free cell", -1, 0, CellPath(U, 4), Moved, 1},
        {"own cell", -1, 0, CellPath(U, 0), Moved, 1},
        {"different piece", 3, 0, CellPath(U, 4), Swapped, 1},
        {"equal piece at the last level", 0, 3, CellPath(U, 4), Swapped, 1},
        {"other field", -1, 0, CellPath(W, 1), Home, 0},
        {"nothing", -1, 0, "", Home, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();  // each case on a freshly loaded scene
        int level = c.otherLevel;
        game::BaseMergeable* held = Place(U, 0, 0, level);
        game::BaseMergeable* other = c.otherSub >= 0 ? Place(U, 4, c.otherSub, c.otherLevel) : nullptr;
        WriteCounter writes(dir);
        Vector2 drop = c.dropPath.empty() ? Sky() : ScreenOf(c.dropPath);
        Drag(ScreenOf(CellPath(U, 0)), drop);
        EXPECT_EQ(writes.Writes(), c.writes);
        EXPECT_FALSE(held->IsTaken());
        EXPECT_EQ(deps->takenObject.get(), nullptr);
        game::CellController* expected = &Cell(U, 0);
        if (c.outcome == Moved) expected = &Cell(U, c.dropPath == CellPath(U, 0) ? 0 : 4);
        if (c.outcome == Swapped) expected = &Cell(U, 4);
        EXPECT_EQ(held->cell(), expected);
        EXPECT_EQ(expected->mergeable(), held);
        EXPECT_EQ(held->level(), level);  // nothing merged
        if (c.outcome == Swapped) {
            EXPECT_EQ(other->cell(), &Cell(U, 0));
            EXPECT_EQ(PieceIn(U, 0), other);
        } else if (c.outcome == Moved && expected != &Cell(U, 0)) {
            EXPECT_FALSE(Cell(U, 0).occupied());
        }
        // The pieces glide to their cells.
        Step(40);
        EXPECT_LT(glm::distance(held->transform().Position(), expected->transform().Position()), 0.01f);
        // Every cell is back at its rest look.
        const auto& m = deps->settings->cellMaterials;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Cell(U, i).rend->SharedMaterial(), Cell(U, i).occupied() ? m.taken : m.empty) << i;
        engine::DataDir::Override(dir.Path());
    }
}

TEST_F(BoardTest, WhileDraggingCellsOfTheDraggedKindShowWhereThePieceCanGo) {
    Boot();
    Place(U, 0, 0, 0);  // dragged
    Place(U, 1, 0, 0);  // equal: can merge
    Place(U, 2, 3, 0);  // other type
    Place(U, 3, 0, 1);  // other level
    Place(W, 0, 1, 0);
    // A weapon with the same type value and level is of another kind: never an equal piece.
    game::BaseMergeable* sword = Place(W, 2, 0, 0);
    EXPECT_FALSE(PieceIn(U, 1)->CanMerge(sword));
    EXPECT_FALSE(sword->CanMerge(PieceIn(U, 1)));
    const auto& m = deps->settings->cellMaterials;
    Press(ScreenOf(CellPath(U, 0)));
    EXPECT_EQ(Cell(U, 1).rend->SharedMaterial(), m.canMerge);
    MoveTo(ScreenOf(CellPath(U, 7)));
    EXPECT_EQ(Cell(U, 0).rend->SharedMaterial(), m.canPlace);  // its own cell
    EXPECT_EQ(Cell(U, 1).rend->SharedMaterial(), m.canMerge);
    EXPECT_EQ(Cell(U, 2).rend->SharedMaterial(), m.cantMerge);
    EXPECT_EQ(Cell(U, 3).rend->SharedMaterial(), m.cantMerge);
    EXPECT_EQ(Cell(U, 4).rend->SharedMaterial(), m.canPlace);
    EXPECT_EQ(Cell(U, 7).rend->SharedMaterial(), m.empty);  // under the finger
    EXPECT_EQ(Cell(W, 0).rend->SharedMaterial(), m.taken);  // the other field keeps its rest look
    EXPECT_EQ(Cell(W, 1).rend->SharedMaterial(), m.empty);
    // The held piece follows the finger with the drag offset above the hit point.
    game::BaseMergeable* held = PieceIn(U, 0);
    Vector3 cell7 = Cell(U, 7).transform().Position();
    EXPECT_LT(glm::distance(Vector3(held->TargetPos().x, 0, held->TargetPos().z), Vector3(cell7.x, 0, cell7.z)), 0.8f);
    EXPECT_GT(held->TargetPos().y, 0.4f);
    // A ray that hits nothing leaves the drag target where it was.
    Vector3 target = held->TargetPos();
    MoveTo(Sky(), 1);
    EXPECT_EQ(held->TargetPos(), target);
    Release(Sky());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cell(U, i).rend->SharedMaterial(), m.taken);
    EXPECT_EQ(Cell(U, 4).rend->SharedMaterial(), m.empty);

    // A press on a free cell takes nothing and shows no hints.
    Press(ScreenOf(CellPath(U, 5)));
    MoveTo(ScreenOf(CellPath(U, 6)));
    EXPECT_EQ(deps->takenObject.get(), nullptr);
    EXPECT_EQ(Cell(U, 4).rend->SharedMaterial(), m.empty);
    EXPECT_EQ(Cell(U, 1).rend->SharedMaterial(), m.taken);
    Release(ScreenOf(CellPath(U, 6)));

    // Equal pieces at the last level of their chain cannot merge.
    Place(U, 5, 3, 3);
    Place(U, 8, 3, 3);
    Press(ScreenOf(CellPath(U, 5)));
    EXPECT_EQ(Cell(U, 8).rend->SharedMaterial(), m.cantMerge);
    Release(Sky());
}

TEST_F(BoardTest, AReleaseOverABlockingRectangleKeepsThePieceHeldUntilTheNextRelease) {
    Boot();
    game::BaseMergeable* piece = Place(U, 0, 0, 0);
    engine::SceneObject& ui = world.CreateObject("Blocking UI");
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::RectTransform>().Stretch();
    auto& rect = world.CreateObject("Blocker", &ui).AddComponent<engine::RectTransform>();
    rect.sizeDelta = {40, 40};
    rect.SetScreenPivot(ScreenOf(CellPath(U, 4)));
    ASSERT_TRUE(rect.ContainsScreenPoint(ScreenOf(CellPath(U, 4))));
    ASSERT_FALSE(rect.ContainsScreenPoint(ScreenOf(CellPath(U, 7))));
    world.FindComponentOfType<engine::EventSystem>()->AddBlockingArea(rect);

    Press(ScreenOf(CellPath(U, 0)));
    MoveTo(ScreenOf(CellPath(U, 4)));
    Release(ScreenOf(CellPath(U, 4)));
    // No release reached the scene: still held, still registered in its cell.
    EXPECT_TRUE(piece->IsTaken());
    EXPECT_EQ(deps->takenObject.get(), piece);
    EXPECT_EQ(piece->cell(), &Cell(U, 0));
    EXPECT_EQ(PieceIn(U, 0), piece);

    // The next press elsewhere takes nothing new; the piece follows the finger and drops there.
    Press(ScreenOf(CellPath(U, 7)));
    MoveTo(ScreenOf(CellPath(U, 7)) + Vector2(0, 1), 3);
    EXPECT_EQ(deps->takenObject.get(), piece);
    Vector3 cell7 = Cell(U, 7).transform().Position();
    EXPECT_LT(glm::distance(Vector3(piece->TargetPos().x, 0, piece->TargetPos().z), Vector3(cell7.x, 0, cell7.z)), 0.8f);
    Release(ScreenOf(CellPath(U, 7)));
    EXPECT_EQ(piece->cell(), &Cell(U, 7));
    EXPECT_FALSE(Cell(U, 0).occupied());
    EXPECT_FALSE(piece->IsTaken());
}

TEST_F(BoardTest, TakingAPieceDuringItsThrowEndsTheThrowWhereThePieceIs) {
    Boot();
    Tap(ScreenOf("Level/Portal"));
    int cellIndex = Save().fieldData.at(0).cell;
    game::BaseMergeable* piece = PieceIn(U, cellIndex);
    ASSERT_TRUE(piece->IsThrowing());
    Step(5);
    ASSERT_TRUE(piece->IsThrowing());
    Press(ScreenOf(CellPath(U, cellIndex)));
    EXPECT_TRUE(piece->IsTaken());
    EXPECT_EQ(deps->takenObject.get(), piece);
    Vector3 where = piece->transform().Position();
    Step();
    EXPECT_FALSE(piece->IsThrowing());
    // No more flight steps: from here the piece follows the finger.
    EXPECT_GT(glm::distance(where, Cell(U, cellIndex).transform().Position()), 0.3f);
    int free = cellIndex == 0 ? 1 : 0;
    MoveTo(ScreenOf(CellPath(U, free)), 10);
    Release(ScreenOf(CellPath(U, free)));
    EXPECT_EQ(piece->cell(), &Cell(U, free));
    EXPECT_FALSE(Cell(U, cellIndex).occupied());
    Step(40);
    EXPECT_LT(glm::distance(piece->transform().Position(), Cell(U, free).transform().Position()), 0.01f);
}

}  // namespace
}  // namespace board_test
