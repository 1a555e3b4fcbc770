// The level end drawn in a window on the offscreen driver: after a win the enemy portal's
// sequence runs and the win menu is drawn over the level, its button in gold and the counted
// kills in white. With MB_LEVEL_END_SHOTS=<folder> the frame is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "content/GameAssets.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Deps.h"
#include "support/TestSupport.h"

namespace {

struct Rgb {
    float r, g, b;
};

TEST(LevelEndShotTest, TheWinMenuIsDrawnOverTheLevelWithItsCountedStats) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing_support::TempDir dir;
    engine::World world;
    engine::GameWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(540, 960, "level end", error)) << "offscreen GL unavailable: " << error;
    app::RunOptions o;
    o.dataDir = dir.Path();
    o.width = window.DrawableWidth();
    o.height = window.DrawableHeight();
    ASSERT_TRUE(app::PrepareRun(o, world, error)) << error;
    window.Attach(world);
    testing_support::StepFrames(world, 5);
    std::shared_ptr<game::Deps> deps = content::RunDeps();
    deps->killedThisRound = 9;
    const char* shots = std::getenv("MB_LEVEL_END_SHOTS");
    auto shot = [&](const std::string& name, const std::vector<uint8_t>& px) {
        if (!shots) return;
        EXPECT_TRUE(engine::WritePng(std::string(shots) + "/" + name + ".png", px, window.DrawableWidth(),
                                     window.DrawableHeight(), error))
            << error;
    };
    deps->onGameEnd.Raise(true);
    testing_support::StepFrames(world, 140);  // the pieces in the air
    shot("blast", window.ReadPixels());
    testing_support::StepFrames(world, 160);  // the energy transfer view
    shot("transfer", window.ReadPixels());
    testing_support::StepFrames(world, 60 * 6);  // the menu, and its counts to their ends

    const std::vector<uint8_t> px = window.ReadPixels();
    shot("win", px);
    auto at = [&](const char* path, float dx) {
        const engine::Rect r = world.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = int(r.Center().x + dx * r.width), y = int(r.Center().y);
        const uint8_t* p = &px[(size_t(y) * window.DrawableWidth() + size_t(x)) * 4];
        return Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    };
    // The button's fill, left of its label: gold.
    const Rgb button = at("UI/Menus/WinMenu/Card/Inner/NextButton", -0.4f);
    EXPECT_GT(button.r, 0.85f);
    EXPECT_GT(button.g, 0.65f);
    EXPECT_LT(button.b, 0.4f);
    // The card around the stats: the dark panel, not the level behind it.
    const Rgb card = at("UI/Menus/WinMenu/Card/Inner", -0.45f);
    EXPECT_LT(card.r + card.g + card.b, 0.9f);
    EXPECT_GT(card.b, card.r);
    // Some pixel of the kills number is white text.
    const engine::Rect kills =
        world.Find("UI/Menus/WinMenu/Card/Inner/Stats/Kills/Value")->GetComponent<engine::RectTransform>()->ScreenRect();
    bool white = false;
    for (int y = int(kills.y); y < int(kills.y + kills.height) && !white; ++y)
        for (int x = int(kills.x); x < int(kills.x + kills.width) && !white; ++x) {
            const uint8_t* p = &px[(size_t(y) * window.DrawableWidth() + size_t(x)) * 4];
            white = p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    EXPECT_TRUE(white);
    window.Detach(world);
}

}  // namespace
