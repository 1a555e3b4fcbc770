// The level end drawn in a window on the offscreen driver: after a win the enemy portal's
// sequence runs and the win menu is drawn over the level, after a loss the lose menu; each
// with its main button in gold, its dark card and the counted kills in white. With
// MB_LEVEL_END_SHOTS=<folder> the frames are also written there as PNGs to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "content/GameAssets.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Deps.h"
#include "support/TestSupport.h"

namespace {

struct Pixel {
    float r, g, b;
};

TEST(LevelEndShotTest, EachEndMenuIsDrawnOverTheLevelWithItsCountedStats) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const char* shots = std::getenv("MB_LEVEL_END_SHOTS");
    struct Case {
        bool win;
        const char* menu;    // under UI/Menus
        const char* button;  // the main button, under the menu's card
    } cases[] = {{true, "WinMenu", "NextButton"}, {false, "LoseMenu", "RestartButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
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
        auto shot = [&](const std::string& name, const std::vector<uint8_t>& px) {
            if (!shots) return;
            EXPECT_TRUE(engine::WritePng(std::string(shots) + "/" + name + ".png", px, window.DrawableWidth(),
                                         window.DrawableHeight(), error))
                << error;
        };
        deps->onGameEnd.Raise(c.win);
        if (c.win) {
            testing_support::StepFrames(world, 140);  // the pieces in the air
            shot("blast", window.ReadPixels());
            testing_support::StepFrames(world, 160);  // the energy transfer view
            shot("transfer", window.ReadPixels());
        }
        testing_support::StepFrames(world, 60 * 6);  // the menu, and its counts to their ends

        const std::vector<uint8_t> px = window.ReadPixels();
        shot(c.menu, px);
        const std::string card = std::string("UI/Menus/") + c.menu + "/Card/Inner";
        auto rect = [&](const std::string& path) {
            engine::SceneObject* o = world.Find(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
        };
        auto at = [&](int x, int y) {
            const uint8_t* p = &px[(size_t(y) * window.DrawableWidth() + size_t(x)) * 4];
            return Pixel{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
        };
        // The button's fill, left of its label: gold.
        const engine::Rect b = rect(card + "/" + c.button);
        const Pixel button = at(int(b.Center().x - 0.4f * b.width), int(b.Center().y));
        EXPECT_GT(button.r, 0.85f);
        EXPECT_GT(button.g, 0.65f);
        EXPECT_LT(button.b, 0.4f);
        // The card beside the stats: the dark panel, not the level behind it.
        const engine::Rect inner = rect(card);
        const Pixel panel = at(int(inner.Center().x - 0.45f * inner.width), int(inner.Center().y));
        EXPECT_LT(panel.r + panel.g + panel.b, 0.9f);
        EXPECT_GT(panel.b, panel.r);
        // Some pixel of the kills number is white text.
        const engine::Rect kills = rect(card + "/Stats/Kills/Value");
        bool white = false;
        for (int y = int(kills.y); y < int(kills.y + kills.height) && !white; ++y)
            for (int x = int(kills.x); x < int(kills.x + kills.width) && !white; ++x) {
                const Pixel p = at(x, y);
                white = p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
            }
        EXPECT_TRUE(white);
        window.Detach(world);
    }
}

}  // namespace
