// Star badges: the level table with its error lines, following the piece, and the units panel.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PlayerUnitBigStar.h"
#include "game/presentation/PlayerUnitSmallStars.h"
#include "game/presentation/PlayerUnitStarsController.h"

namespace hud_test {
namespace {

using game::PlayerUnitStarsController;

// Fixture for badges, taken either straight from the pool or through pieces placed on the board.
// Its star helpers read each star's own active flag, not whether the star can be seen, so they
// also tell something about a badge that is itself inactive: a zero then means the stars were
// really switched off, not just covered by an inactive parent.
class StarBadgeTest : public HudTest {
public:
    // A badge taken from the pool under the units panel, as a landing piece takes it.
    PlayerUnitStarsController& TakeBadge() {
        return *deps->objectPool->GetFromPool<PlayerUnitStarsController>({0, 0, 0}, engine::math::Identity(),
                                                                          &Ui().UnitsUI->transform());
    }
    static int SmallShown(const PlayerUnitStarsController& b) {
        int n = 0;
        for (const auto& s : b.smallStars->stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }
    static bool BigShown(const PlayerUnitStarsController& b) { return b.bigStar->star->ActiveSelf(); }
    // A badge counts as free once it is inactive in the hierarchy, so deactivating a parent panel
    // is enough to free it. The cast skips pooled objects of other types.
    int FreeBadges() {
        int n = 0;
        for (const auto& p : deps->objectPool->Instances())
            if (dynamic_cast<PlayerUnitStarsController*>(p.get()) && !p->object().ActiveInHierarchy()) ++n;
        return n;
    }
};

TEST_F(StarBadgeTest, EachLevelShowsItsStarsOrAnErrorLine) {
    Boot();
    // The portal only gives the badges something to follow; no check here reads their position.
    engine::Transform& target = world.Find("Level/Portal")->transform();
    struct Case {
        int level, small;
        bool big;
        const char* error;
    };
    // Levels 1 to 3 light as many small stars, level 4 swaps them for the single big one, and
    // level 5 lies past the table, so it shows nothing and logs.
    const Case cases[] = {
        {0, 0, false, nullptr}, {1, 1, false, nullptr}, {2, 2, false, nullptr}, {3, 3, false, nullptr},
        {4, 0, true, nullptr},  {5, 0, false, "Unit cannot be 5 level!"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, opened before the badge is taken, so the silence expected
        // of levels 0 to 4 covers the pool as well as Initialize.
        engine::Log::Capture log;
        PlayerUnitStarsController& b = TakeBadge();
        b.Initialize(c.level, &target);
        EXPECT_EQ(SmallShown(b), c.small) << c.level;
        EXPECT_EQ(BigShown(b), c.big) << c.level;
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.level;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.level;
        }
        // Freed: every star out, and free for the pool again.
        b.object().SetActive(false);
        EXPECT_EQ(SmallShown(b), 0);
        EXPECT_FALSE(BigShown(b));
    }
}

TEST_F(StarBadgeTest, TooFewStarsForTheLevelLogAndShowNone) {
    Boot();
    PlayerUnitStarsController& b = TakeBadge();
    // Level 3 needs three small stars and two are left. The badge must then light none, not the
    // two it has, which would read as level 2.
    b.smallStars->stars.resize(2);
    engine::Log::Capture log;
    b.Initialize(3, &world.Find("Level/Portal")->transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Incorrect amount of stars to show!"));
    EXPECT_EQ(SmallShown(b), 0);
}

// A piece's badge is pinned over its anchor and follows it while the piece moves.
TEST_F(StarBadgeTest, APiecesBadgeFollowsItsAnchorOnScreen) {
    Boot();
    game::BaseMergeable* piece = Place(board_test::U, 4, 0, 1);
    ASSERT_NE(piece, nullptr);
    PlayerUnitStarsController* badge = piece->Stars();
    ASSERT_NE(badge, nullptr);
    // Piece levels count from zero and badge levels from one: the piece placed with level 1 wears
    // two stars.
    EXPECT_EQ(SmallShown(*badge), 2);
    EXPECT_EQ(badge->object().Parent(), &Ui().UnitsUI->object());
    auto screenOfBadge = [&] { return badge->rectTransform->ScreenPivot(); };
    EXPECT_LT(glm::distance(screenOfBadge(), ScreenOf(piece->uiPositionTarget->Position())), 0.5f);
    piece->transform().SetPosition(piece->transform().Position() + engine::Vector3(1.5f, 0, 1));
    // One frame runs between the move and the check, so the badge may trail its piece by no more
    // than that.
    Step();
    EXPECT_LT(glm::distance(screenOfBadge(), ScreenOf(piece->uiPositionTarget->Position())), 0.5f);
}

// Seen from the merge camera, every badge of a full board lies nearest its own piece, apart
// from every other badge and off the portal UI.
TEST_F(StarBadgeTest, OnAFullBoardEachBadgeReadsAsItsOwnPieces) {
    // Every unit kind and level on the nine unit cells, every weapon kind on the six weapon cells.
    Boot(board_test::SaveText(1000, 0, {{1, 0, 0, 0}, {1, 1, 1, 1}, {1, 3, 2, 2}, {1, 4, 3, 3}, {1, 0, 3, 4},
                                        {1, 1, 2, 5}, {1, 3, 1, 6}, {1, 4, 0, 7}, {1, 0, 3, 8}, {0, 0, 0, 0},
                                        {0, 1, 3, 1}, {0, 2, 2, 2}, {0, 0, 3, 3}, {0, 1, 1, 4}, {0, 2, 3, 5}}));
    Step();
    std::vector<game::BaseMergeable*> pieces;
    // Units fill indices 0 to 8 and weapons 9 to 14, so a failure printing 10 means weapon cell 1.
    for (int i = 0; i < 9; ++i) pieces.push_back(PieceIn(board_test::U, i));
    for (int i = 0; i < 6; ++i) pieces.push_back(PieceIn(board_test::W, i));
    const engine::Rect portalUi = PortalUI().rectTransform->ScreenRect();
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_NE(pieces[i], nullptr) << i;
        ASSERT_NE(pieces[i]->Stars(), nullptr) << i;
        const engine::Rect badge = pieces[i]->Stars()->rectTransform->ScreenRect();
        // Measured to the piece's own position, not to the anchor the badge is pinned over, since
        // the question is which body the badge seems to belong to.
        const float own = glm::distance(badge.Center(), ScreenOf(pieces[i]->transform().Position()));
        EXPECT_FALSE(Overlap(badge, portalUi)) << pieces[i]->object().Name();
        for (size_t j = 0; j < pieces.size(); ++j) {
            if (j == i) continue;
            EXPECT_LT(own, glm::distance(badge.Center(), ScreenOf(pieces[j]->transform().Position())))
                << pieces[i]->object().Name() << " nearer " << pieces[j]->object().Name();
            EXPECT_FALSE(Overlap(badge, pieces[j]->Stars()->rectTransform->ScreenRect()))
                << pieces[i]->object().Name() << " over the badge of " << pieces[j]->object().Name();
        }
    }
}

TEST_F(StarBadgeTest, HidingTheUnitsPanelFreesEveryBadgeAndShowingItBringsNoStarsBack) {
    Boot();
    Place(board_test::U, 0, 0, 0);
    Place(board_test::U, 1, 0, 2);
    // Levels 0, 2 and 3 give one small star, three small stars and the big star, so both kinds
    // have to go out below.
    Place(board_test::W, 0, 0, 3);
    Step();
    // The pool may already hold spare badges, so only the rise of three counts.
    int freeBefore = FreeBadges();
    std::vector<PlayerUnitStarsController*> badges;
    for (auto* p : {PieceIn(board_test::U, 0), PieceIn(board_test::U, 1), PieceIn(board_test::W, 0)})
        badges.push_back(p->Stars());
    Ui().UnitsUI->Hide();
    EXPECT_EQ(FreeBadges(), freeBefore + 3);
    // With the panel active again, stars that had merely been hidden along with it would reappear.
    Ui().UnitsUI->Show();
    for (auto* b : badges) {
        EXPECT_EQ(SmallShown(*b), 0);
        EXPECT_FALSE(BigShown(*b));
    }
}

}  // namespace
}  // namespace hud_test
