// The level end in the real scene: the lose menu's delay, the win sequence's timing from game
// end to the win menu, and the menus' counted stats and buttons.
#include <cmath>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelEnergyData.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/EndLevelMenuStatsController.h"
#include "game/presentation/PortalDestructionEffectController.h"
#include "game/presentation/UIMenusController.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary, so game time adds up without drift

// Runs the level scene in frames of 1/64 s and measures how much game time passes until something
// happens. Frames uses that step, while the inherited Step is the one counted at 60 frames a
// second in the last test.
class LevelEndTest : public BoardTest {
public:
    // The game state is static and outlives the fixture, so it is put back to merge for the test
    // that runs next.
    ~LevelEndTest() override { game::StaticSettings::state = game::GameState::merge; }
    void Frames(int n) { testing_support::StepFrames(world, n, kFrame); }
    // Frames until `cond` holds, at most `limit`; returns the game time it took (or -1).
    template <class F>
    double Until(F cond, int limit) {
        // Game time is measured, not frames, so a paused world would run to the limit without
        // adding to the result.
        const double start = world.time().time;
        for (int i = 0; i < limit; ++i) {
            // The condition is tested before a frame is run, so one that already holds returns 0.
            if (cond()) return world.time().time - start;
            Frames(1);
        }
        // The last frame still gets its check. The -1 for a timeout fails the callers'
        // comparisons, since they expect positive times.
        return cond() ? world.time().time - start : -1;
    }
    // Dereferences the result of Find, so the name must exist under UI/Menus. The menus are looked
    // up this way while still inactive.
    engine::SceneObject& Menu(const char* name) { return *world.Find(std::string("UI/Menus/") + name); }
    game::EndLevelMenuStatsController& Stats(const char* menu) {
        return *Menu(menu).GetComponentInChildren<game::EndLevelMenuStatsController>(true);
    }
    std::string Label(const char* menu, const char* row) {
        return world.Find(std::string("UI/Menus/") + menu + "/Card/Inner/Stats/" + row + "/Value")
            ->GetComponent<engine::Text>()
            ->text;
    }
};

TEST_F(LevelEndTest, ALossShowsTheLoseMenuAfterItsDelayCountingKillsAndNoEnergy) {
    Boot();
    deps->killedThisRound = 7;
    deps->onGameEnd.Raise(false);
    EXPECT_FALSE(Menu("LoseMenu").ActiveSelf());
    // The 200 paused frames would be 3.125 s of running time, about twice the delay, so a timer
    // that ignored the time scale would show the menu here.
    world.time().timeScale = 0;
    Frames(200);
    EXPECT_FALSE(Menu("LoseMenu").ActiveSelf()) << "the delay stands still with game time";
    world.time().timeScale = 1;
    const double shownAfter = Until([&] { return Menu("LoseMenu").ActiveSelf(); }, 200);
    EXPECT_NEAR(shownAfter, 1.5, kFrame);
    EXPECT_FALSE(Menu("WinMenu").ActiveSelf());
    // The level went from Boot straight to its end without a start, so merge is the mode that has
    // to be kept.
    EXPECT_EQ(deps->camController->CurrentMode(), game::CameraController::Mode::merge) << "no camera move on a loss";

    Frames(1);
    EXPECT_EQ(Label("LoseMenu", "Kills"), "0") << "the first count writes 0";
    Frames(63);  // one second in: out-cubic has 7/8 of the way behind it
    // Out-cubic reaches 1 - 0.5^3 = 0.875 at half time, so one second in means a count of two
    // seconds. 7 * 0.875 = 6.125 rounds to 6.
    EXPECT_EQ(Stats("LoseMenu").DisplayedKills(), static_cast<int>(std::lround(7 * 0.875)));
    // This brings the count to 144 frames, or 2.25 s, just past its two seconds.
    Frames(80);
    EXPECT_EQ(Label("LoseMenu", "Kills"), "7");
    EXPECT_EQ(Label("LoseMenu", "Energy"), "0");
    EXPECT_FALSE(Stats("LoseMenu").Running());
}

// Follows the win sequence stage by stage. Each Until starts where the one before stopped, so its
// result is the gap between two stages and may be off by up to a frame.
TEST_F(LevelEndTest, AWinRunsTheDestructionSequenceAndItsMenuPaysWhatTheNextButtonAdds) {
    Boot();
    auto* fx = world.Find("Level/EnemyIsland/EnemyPortal")->GetComponent<game::PortalDestructionEffectController>();
    ASSERT_NE(fx, nullptr);
    // Unequal lengths of 1 s and 2 s are set before the game end, so the waits that depend on the
    // particles can be told from the fixed ones.
    fx->destructionParticles->duration = 1.0f;
    fx->energyParticles->duration = 2.0f;
    const double cameraBlend = deps->settings->enemyPortalDestructionCameraTransitionDuration;
    deps->killedThisRound = 12;

    deps->onGameEnd.Raise(true);
    const double destruction = Until([&] { return fx->destructionParticles->IsPlaying(); }, 400);
    EXPECT_NEAR(destruction, cameraBlend, kFrame) << "the sequence starts at the destruction mode event";
    EXPECT_FALSE(fx->piecesParent->ActiveSelf());
    const double blast = Until([&] { return fx->piecesParent->ActiveSelf(); }, 400);
    // This gap is the length given to the destruction particles above.
    EXPECT_NEAR(blast, 1.0, kFrame);
    EXPECT_FALSE(fx->portalRenderer->Enabled());
    EXPECT_FALSE(fx->portalPlaneRenderer->Enabled());
    EXPECT_FALSE(fx->portalWaveParticles->IsPlaying());
    EXPECT_EQ(deps->camController->impulse->RunningImpulses(), 1) << "the blast shakes the camera";
    const double transfer = Until(
        [&] { return deps->camController->CurrentMode() == game::CameraController::Mode::enemyPortalEnergyTransfer; }, 400);
    EXPECT_NEAR(transfer, 1.0, kFrame);
    const double energy = Until([&] { return fx->energyParticles->IsPlaying(); }, 400);
    EXPECT_NEAR(energy, 1.5, kFrame) << "whatever the transfer camera's blend time";
    const double menu = Until([&] { return Menu("WinMenu").ActiveSelf(); }, 800);
    // The energy particles' 2 s are followed by a fixed wait of 2 s.
    EXPECT_NEAR(menu, 2.0 + 2.0, kFrame);
    // The gaps after the camera blend add up to 1 + 1 + 1.5 + 4 = 7.5 s. Five measurements may
    // each be a frame off, hence five frames of tolerance.
    EXPECT_NEAR(destruction + blast + transfer + energy + menu, cameraBlend + 7.5, 5 * kFrame);

    Frames(200);
    // Read before the button is tapped, because the tap also moves the save on to the next level.
    const int winEnergy = deps->energyData->GetWinEnergy();
    EXPECT_EQ(Label("WinMenu", "Energy"), std::to_string(winEnergy));
    EXPECT_EQ(Label("WinMenu", "Kills"), "12");
    const int before = Save().energy;
    Tap(world.Find("UI/Menus/WinMenu/Card/Inner/NextButton")->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(deps->save->energy, before + winEnergy);
    EXPECT_EQ(deps->save->level, 1);
}

TEST_F(LevelEndTest, AMenuShownAgainCountsAgainFromZero) {
    Boot();
    deps->killedThisRound = 30;
    game::UIMenusController* menus = game::MenusPanel(*deps);
    ASSERT_NE(menus, nullptr);
    menus->WinMenuController()->Show();
    Frames(200);
    EXPECT_EQ(Stats("WinMenu").DisplayedKills(), 30);
    // No frame runs between Hide and Show, nor before the checks, so Show itself must reset the
    // count to 0 and start it again.
    menus->WinMenuController()->Hide();
    menus->WinMenuController()->Show();
    EXPECT_EQ(Stats("WinMenu").DisplayedKills(), 0);
    EXPECT_TRUE(Stats("WinMenu").Running());
    Frames(200);
    EXPECT_EQ(Label("WinMenu", "Kills"), "30");
}

// A real level started and fought to a win: the camera passes through its modes in
// order, the group holds both sides at their weights and faded dead, and the win menu comes
// the destruction camera's blend plus the sequence's waits after the scene root's game end.
TEST_F(LevelEndTest, AWonLevelRunsThroughEveryCameraModeToTheWinMenuOnTime) {
    Boot(SaveText(100, 0, {{1, 0, 2, 0}, {1, 0, 2, 4}, {1, 1, 2, 8}}));  // three level-2 unit pieces
    game::CameraController& cc = *deps->camController;
    // Kept as a number taken before the fight. It later splits the group's list: entries below it
    // are enemies, and those from it on are the player's fighters.
    const size_t enemies = deps->enemies.size();
    ASSERT_GT(enemies, 0u);
    ASSERT_EQ(cc.group->members.size(), enemies) << "enemies join at their initialisation";
    for (const auto& m : cc.group->members) EXPECT_FLOAT_EQ(m.weight, 0.8f);
    EXPECT_EQ(cc.CurrentMode(), game::CameraController::Mode::merge);
    Tap(ScreenOf("Level/StartButton"));
    EXPECT_EQ(cc.CurrentMode(), game::CameraController::Mode::battle);
    ASSERT_GT(cc.group->members.size(), enemies) << "the pieces' fighters join at start";
    for (size_t i = enemies; i < cc.group->members.size(); ++i) EXPECT_FLOAT_EQ(cc.group->members[i].weight, 1.0f);

    int frames = 0;
    // The cap of 3600 frames, a minute at 60 a second, makes a fight that never ends fail at the
    // assertion below instead of hanging.
    while (!deps->gm->GameEnded() && frames < 60 * 60) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(deps->gm->GameEnded());
    ASSERT_TRUE(deps->gm->LevelWon());
    EXPECT_EQ(cc.CurrentMode(), game::CameraController::Mode::enemyPortalDestruction);
    auto* fx = world.Find("Level/EnemyIsland/EnemyPortal")->GetComponent<game::PortalDestructionEffectController>();
    // Uses the scene's own particle lengths, unlike the test with set ones. The fixed waits are
    // 1.0 s to the transfer camera, 1.5 s to the energy particles and 2.0 s to the menu.
    const double expected = deps->settings->enemyPortalDestructionCameraTransitionDuration +
                            fx->destructionParticles->duration + 1.0 + 1.5 + fx->energyParticles->duration + 2.0;
    int toMenu = 0;
    while (!Menu("WinMenu").ActiveSelf() && toMenu < 60 * 20) {
        Step();
        ++toMenu;
    }
    // The sequence has to stay within one and a half frames over its whole length, as frames are
    // counted from the one in which the game ended.
    EXPECT_NEAR(toMenu / 60.0, expected, 1.5 / 60);
    EXPECT_EQ(cc.CurrentMode(), game::CameraController::Mode::enemyPortalEnergyTransfer);
    // Dead enemies keep their entries in the list, so the indices from before the fight still
    // point at them.
    for (size_t i = 0; i < enemies; ++i) EXPECT_FLOAT_EQ(cc.group->members[i].weight, 0.0f) << "the dead faded out";
    // Three seconds are enough for the menu's two second count to reach its final values.
    Step(3 * 60);
    EXPECT_EQ(Label("WinMenu", "Energy"), std::to_string(deps->energyData->GetWinEnergy()));
    EXPECT_EQ(Label("WinMenu", "Kills"), std::to_string(deps->killedThisRound));
}

}  // namespace
}  // namespace board_test
