// The portal UI: the indication table, the warnings a restored board leaves, and the pin.
#include <algorithm>
#include <string>

#include "HudFixture.h"
#include "app/StateReport.h"

#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SpawnEnergyPrices.h"
#include "support/Json.h"

namespace hud_test {
namespace {

bool Inside(const engine::Rect& in, const engine::Rect& out) {
    constexpr float e = 0.01f;
    return in.x >= out.x - e && in.y >= out.y - e && in.Max().x <= out.Max().x + e && in.Max().y <= out.Max().y + e;
}
engine::Rect ScreenRect(const engine::Ref<engine::SceneObject>& o) {
    return o->GetComponent<engine::RectTransform>()->ScreenRect();
}

TEST_F(HudTest, ThePortalIndicationFollowsItsTable) {
    Boot();
    struct Case {
        const char* name;
        bool hasEmptyCells, canBuy;
        Indication shown;
    };
    // Applied in this order on one portal UI; the energy warning, once shown, stays.
    const Case cases[] = {
        {"no empty cell", false, true, {false, true, false}},
        {"empty cell, can buy (after the space warning)", true, true, {true, false, false}},
        {"no empty cell again", false, false, {false, true, false}},
        {"empty cell, cannot buy", true, false, {false, false, true}},
        {"empty cell, can buy: the energy warning stays", true, true, {true, false, true}},
    };
    const engine::Rect frame = PortalUI().frameController->object().GetComponent<engine::RectTransform>()->ScreenRect();
    for (const Case& c : cases) {
        PortalUI().SetPortalIndication(c.hasEmptyCells, c.canBuy, 37);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // A warning shown alone stands in the middle of the frame.
        if (c.shown.noSpace != c.shown.noEnergy) {
            const auto& alone = c.shown.noSpace ? Warnings().notEnoughSpaceText : Warnings().notEnoughEnergyText;
            EXPECT_LT(glm::distance(ScreenRect(alone).Center(), frame.Center()), 0.5f) << c.name;
        }
    }
    // The last push counts the price display to the price.
    Step(40);
    EXPECT_EQ(Label(Price()), "37");
}

// Every rebuilt piece updates the indication: the first fourteen find free cells but too
// little energy, the last fills the board.
TEST_F(HudTest, ABoardTheSaveFillsWithTooLittleEnergyEndsWithBothWarnings) {
    // Nine viking pieces and six sword pieces, energy 1.
    Boot(board_test::SaveText(1, 0, {{1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 2}, {1, 0, 0, 3}, {1, 0, 0, 4},
                                     {1, 0, 0, 5}, {1, 0, 0, 6}, {1, 0, 0, 7}, {1, 0, 0, 8}, {0, 0, 0, 0},
                                     {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}, {0, 0, 0, 5}}));
    EXPECT_EQ(Shown(), (Indication{false, true, true}));
    const auto hud = testing_support::ParseOrderedJson(app::HudSummary(*deps));
    EXPECT_EQ(hud["warnings"], nlohmann::ordered_json::array({"notEnoughSpace", "notEnoughEnergy"}));
    EXPECT_EQ(hud["price"], nullptr);

    // Both are readable: each within the frame, apart from the other, and tall enough for
    // its lines of text.
    Step();
    const engine::Rect frame = PortalUI().frameController->object().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect space = ScreenRect(Warnings().notEnoughSpaceText);
    const engine::Rect energy = ScreenRect(Warnings().notEnoughEnergyText);
    EXPECT_FALSE(Overlap(space, energy));
    for (const auto& w : {Warnings().notEnoughSpaceText, Warnings().notEnoughEnergyText}) {
        const engine::Rect r = ScreenRect(w);
        EXPECT_TRUE(Inside(r, frame)) << w->Name();
        const auto* text = w->GetComponent<engine::Text>();
        const auto* rt = w->GetComponent<engine::RectTransform>();
        const auto lines = float(std::count(text->text.begin(), text->text.end(), '\n') + 1);
        EXPECT_GE(r.height, lines * text->fontSize * rt->Placement().scale.y) << w->Name();
    }
}

TEST_F(HudTest, ThePortalUiStaysWhereItWasPinnedWhenTheCameraMoves) {
    Boot();
    auto& rect = *PortalUI().rectTransform;
    engine::Vector2 pinned = rect.anchorMin;
    // Over the portal's anchor as the camera saw it.
    engine::Vector3 v =
        world.MainCamera()->WorldToViewportPoint(world.Find("Level/Portal/UIAnchor")->transform().Position());
    EXPECT_NEAR(pinned.x, v.x, 1e-5f);
    EXPECT_NEAR(pinned.y, v.y, 1e-5f);
    EXPECT_EQ(rect.anchorMax, pinned);
    world.MainCamera()->transform().SetPosition({4, 20, -14});
    Step(5);
    EXPECT_EQ(rect.anchorMin, pinned);
    EXPECT_EQ(rect.anchoredPosition, engine::Vector2(0, 0));
}

}  // namespace
}  // namespace hud_test
