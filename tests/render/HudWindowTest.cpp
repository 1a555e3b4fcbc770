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
#include "game/presentation/HUDController.h"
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

// The white of a number's rectangle is its digits: the same frame without them has none.
// Merge phase first, then the fight's display once the battle HUD is on.
TEST_F(HudWindow, TheEnergyNumbersAreDrawnInTheirPanels) {
    for (const char* path : {"UI/HUD/MergeHUD/Energy/Number", "UI/HUD/BattleHUD/FightEnergy/Bar/Number"}) {
        SCOPED_TRACE(path);
        if (std::string(path).find("Battle") != std::string::npos) {
            world.Find("UI/HUD")->GetComponent<game::HUDController>()->ShowBattleHUD();
            testing_support::StepFrames(world, 30);
        }
        engine::SceneObject* number = world.Find(path);
        ASSERT_NE(number, nullptr);
        engine::Text& label = *number->GetComponent<engine::Text>();
        ASSERT_FALSE(label.text.empty());
        engine::Rect r = number->GetComponent<engine::RectTransform>()->ScreenRect();
        int drawn = CountIn(r, White);
        const std::string digits = label.text;
        label.text = "";
        testing_support::StepFrames(world, 1);
        int blank = CountIn(r, White);
        label.text = digits;
        EXPECT_GT(drawn, 60);
        EXPECT_LT(blank, drawn / 10);
    }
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
