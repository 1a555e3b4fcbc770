// The HUD drawn in the real level's window on the offscreen driver: the counted energy and a
// piece's star badge reach the screen (checked by what their rectangles hold, not by exact
// pixels).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/presentation/PlayerUnitStarsController.h"
#include "render/LevelWindow.h"
#include "support/TestSupport.h"

namespace {

using engine::Vector2;

class HudWindow : public LevelWindow {
protected:
    void SetUp() override {
        LevelWindow::SetUp();
        testing_support::StepFrames(world, 30);  // the counts have ended
    }

    // Pixels of the last frame inside a screen rectangle that pass the test.
    int CountIn(const engine::Rect& r, const std::function<bool(float, float, float)>& pass) {
        std::vector<uint8_t> px = window.ReadPixels();
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(window.DrawableHeight(), int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(window.DrawableWidth(), int(r.x + r.width)); ++x) {
                const uint8_t* p = &px[(size_t(y) * window.DrawableWidth() + size_t(x)) * 4];
                n += pass(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f) ? 1 : 0;
            }
        return n;
    }
    static bool White(float r, float g, float b) { return r > 0.9f && g > 0.9f && b > 0.9f; }
    static bool Gold(float r, float g, float b) { return r > 0.85f && g > 0.6f && b < 0.45f; }

};

TEST_F(HudWindow, TheEnergyNumberIsDrawnInItsPill) {
    engine::SceneObject* number = world.Find("UI/HUD/MergeHUD/Energy/Number");
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(number->GetComponent<engine::Text>()->text, "100");
    engine::Rect r = number->GetComponent<engine::RectTransform>()->ScreenRect();
    int drawn = CountIn(r, White);
    // The same frame without the digits: the white was theirs.
    number->GetComponent<engine::Text>()->text = "";
    testing_support::StepFrames(world, 1);
    int blank = CountIn(r, White);
    EXPECT_GT(drawn, 150);
    EXPECT_LT(blank, drawn / 20);
}

TEST_F(HudWindow, APieceWearsItsStarOnScreen) {
    auto deps = content::RunDeps();
    game::CellController* cell = world.Find("Level/UnitField/Cell 4")->GetComponent<game::CellController>();
    deps->portal->GetNewObject(0, cell, 0, false);
    testing_support::StepFrames(world, 2);
    game::PlayerUnitStarsController* badge = cell->mergeable()->Stars();
    ASSERT_NE(badge, nullptr);
    engine::Rect r = badge->rectTransform->ScreenRect();
    EXPECT_GT(CountIn(r, Gold), 60);
    badge->object().SetActive(false);
    testing_support::StepFrames(world, 1);
    EXPECT_LT(CountIn(r, Gold), 10);
}

}  // namespace
