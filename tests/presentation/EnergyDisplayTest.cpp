// Counted numbers, the fight energy bar, the low-energy look and the HUD's two modes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "app/ScriptPlayer.h"
#include "app/StateReport.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/core/GameSettings.h"
#include "game/core/SpawnEnergyPrices.h"
#include "game/presentation/HUDBackground.h"
#include "game/presentation/PlayerBattleEnergyBarController.h"
#include "game/presentation/PlayerEnergyTextAnimationController.h"
#include "support/Json.h"

namespace hud_test {
namespace {

// One counted number on its own.
class CountedNumberTest : public ::testing::Test {
public:
    engine::World world;
    engine::Text* label = nullptr;
    game::PlayerEnergyTextController* counter = nullptr;

    void SetUp() override {
        engine::SceneObject& o = world.CreateObject("Number");
        label = &o.AddComponent<engine::Text>();
        counter = &o.AddComponent<game::PlayerEnergyTextController>();
        counter->text = label;
    }
    void Step(int n = 1) { testing_support::StepFrames(world, n); }
    // The label after each of the next n frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            Step();
            out.push_back(label->text);
        }
        return out;
    }
};

TEST_F(CountedNumberTest, AFirstCountToZeroWritesZeroAndARepeatedValueWritesNothing) {
    counter->UpdateText(0, 0.5f);
    Step();
    EXPECT_EQ(label->text, "0");
    // A count to the number already shown leaves the label as it is, to its end and after.
    label->text = "untouched";
    counter->UpdateText(0, 0.5f);
    Frames(40);
    EXPECT_EQ(label->text, "untouched");
    EXPECT_FALSE(counter->Running());
}

TEST_F(CountedNumberTest, ACountDownShowsWholeStepsMostlyEarlyAndEndsOnTheValue) {
    counter->UpdateText(100, 0);
    Step(2);
    ASSERT_EQ(label->text, "100");
    counter->UpdateText(95, 0.5f);
    std::vector<std::string> seen = Frames(40);
    // Out-cubic over 30 frames, rounded to whole numbers: 87.5 % of the way at half time,
    // resting on 95 from the 17th frame.
    for (int k = 1; k <= 40; ++k) {
        float p = std::min(1.0f, static_cast<float>(k) / 30.0f);
        float v = 100.0f - 5.0f * (1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p));
        EXPECT_EQ(seen[static_cast<size_t>(k - 1)], std::to_string(static_cast<int>(std::lround(v)))) << "frame " << k;
    }
    EXPECT_EQ(seen[16], "95");
    EXPECT_EQ(seen[15], "96");
    EXPECT_FALSE(counter->Running());
}

TEST_F(CountedNumberTest, OverlappingCountsFollowTheNewestAndEndOnTheLastValuePushed) {
    counter->UpdateText(100, 0.5f);
    Step(12);
    int mid = std::stoi(label->text);
    ASSERT_GT(mid, 50);
    ASSERT_LT(mid, 100);
    counter->UpdateText(20, 0.5f);
    std::vector<std::string> down = Frames(6);
    // From where the first count stood, straight down: the older count no longer writes.
    for (size_t i = 1; i < down.size(); ++i) EXPECT_LE(std::stoi(down[i]), std::stoi(down[i - 1]));
    EXPECT_LT(std::stoi(down.back()), mid);
    counter->UpdateText(80, 0.5f);
    // Every frame of the newest count shows its value, also after the older counts' ends.
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_EQ(label->text, std::to_string(counter->DisplayedValue())) << "frame " << i;
    }
    EXPECT_EQ(label->text, "80");
    EXPECT_EQ(counter->DisplayedValue(), 80);
    EXPECT_FALSE(counter->Running());
}

TEST(EnergyBarTest, TheBarTakesTheMaximumAtOnceAndMovesWithinItsRange) {
    engine::World world;
    engine::SceneObject& o = world.CreateObject("Bar");
    auto& slider = o.AddComponent<engine::Slider>();
    auto& bar = o.AddComponent<game::PlayerBattleEnergyBarController>();
    bar.slider = &slider;
    bar.UpdateSlider(8, 10, 0.5f);
    EXPECT_EQ(slider.maxValue, 10);
    EXPECT_EQ(slider.value, 0);
    testing_support::StepFrames(world, 15);
    EXPECT_GT(slider.value, 6.5f);  // out-cubic: 87.5 % at half time
    EXPECT_LT(slider.value, 8);
    testing_support::StepFrames(world, 20);
    EXPECT_EQ(slider.value, 8);
    // A value past the maximum rests at the maximum.
    bar.UpdateSlider(30, 10, 0.5f);
    testing_support::StepFrames(world, 40);
    EXPECT_EQ(slider.value, 10);
}

TEST(EnergyLookTest, TheLowAndNormalTriggersFireOnlyWhenTheLevelCrossesTen) {
    engine::World world;
    engine::SceneObject& o = world.CreateObject("Number");
    auto& animator = o.AddComponent<engine::Animator>();
    auto& look = o.AddComponent<game::PlayerEnergyTextAnimationController>();
    look.animator = &animator;
    using L = game::PlayerEnergyTextAnimationController;
    struct Case {
        int energy, low, normal;
    };
    // Counts of each trigger fired so far, after each check.
    const Case cases[] = {{11, 0, 0}, {10, 1, 0}, {5, 1, 0}, {11, 1, 1}, {12, 1, 1}};
    for (const Case& c : cases) {
        look.CheckEnergyBalance(c.energy);
        EXPECT_EQ(animator.TriggerSetCount(L::LowEnergy), c.low) << c.energy;
        EXPECT_EQ(animator.TriggerSetCount(L::NormalEnergy), c.normal) << c.energy;
    }
    // The plain plays fire without changing the level.
    look.PlayLowEnergyAnimation();
    EXPECT_EQ(look.CurrentEnergyLevel(), L::EnergyLevel::Normal);
    EXPECT_EQ(animator.TriggerSetCount(L::LowEnergy), 2);
}

// The level as it starts: the merge energy counts up to the saved energy, the price display
// to the first price, and the fight energy display stays hidden while counting to its start.
TEST_F(HudTest, AtTheStartTheMergeHudShowsCountedSavedEnergyAndPrice) {
    Boot();
    Step(40);
    EXPECT_EQ(Label(MergeEnergy()), "100");
    EXPECT_EQ(Label(Price()), std::to_string(deps->prices->GetPrice(*deps)));
    EXPECT_EQ(Look(MergeEnergy().animator), "Shown");
    EXPECT_EQ(Look(PortalUI().frameController->animator), "Shown");
    EXPECT_EQ(Look(FightEnergy().animator), "Hidden");
    EXPECT_EQ(FightEnergy().MaxEnergy(), deps->settings->maxEnergy);

    const auto hud = testing_support::ParseOrderedJson(app::HudSummary(*deps));
    EXPECT_EQ(hud["energy"], 100);
    EXPECT_EQ(hud["price"], deps->prices->GetPrice(*deps));
    EXPECT_EQ(hud["warnings"], nlohmann::ordered_json::array());
}

TEST_F(HudTest, APurchaseCountsTheEnergyDownAndThePriceToTheNextPrice) {
    Boot();
    Step(40);
    int price = deps->prices->GetPrice(*deps);
    Tap(ScreenOf("Level/Portal"));
    ASSERT_EQ(Save().energy, 100 - price);
    Step(40);
    EXPECT_EQ(Label(MergeEnergy()), std::to_string(100 - price));
    EXPECT_EQ(Label(Price()), std::to_string(deps->prices->GetPrice(*deps)));
}

TEST_F(HudTest, TheBattleHudSwapsThePanelsAndHidesAtGameEndEitherWay) {
    Boot();
    Step(30);
    game::HUDBackground& backdrop = *world.Find("UI/HUD/Background")->GetComponent<game::HUDBackground>();
    EXPECT_EQ(Look(backdrop.animator), "Shown");
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        backdrop.Show();
        Hud().ShowBattleHUD();
        Step(30);
        EXPECT_EQ(Look(FightEnergy().animator), "Shown");
        EXPECT_EQ(Look(MergeEnergy().animator), "Hidden");
        EXPECT_EQ(Look(PortalUI().frameController->animator), "Hidden");
        EXPECT_EQ(Look(backdrop.animator), "Shown");
        deps->onGameEnd.Raise(won);
        Step(30);
        EXPECT_EQ(Look(FightEnergy().animator), "Hidden");
        // No HUD is left to back: the backdrop goes with it.
        EXPECT_EQ(Look(backdrop.animator), "Hidden");
        // The rest of the HUD stays as it was.
        EXPECT_EQ(Look(MergeEnergy().animator), "Hidden");
    }
}

TEST_F(HudTest, AMaximumFromSceneDataLastsUntilTheDisplayIsNextEnabled) {
    Boot();
    FightEnergy().SetMaxEnergy(40);
    Step(40);
    engine::Slider& bar = *FightEnergy().energyBar->slider;
    EXPECT_EQ(bar.maxValue, 40);
    FightEnergy().object().SetActive(false);
    FightEnergy().object().SetActive(true);
    EXPECT_EQ(FightEnergy().MaxEnergy(), deps->settings->maxEnergy);
    EXPECT_EQ(bar.maxValue, static_cast<float>(deps->settings->maxEnergy));
}

// Scripts name UI elements by path and aim at the middle of their rectangle.
TEST_F(HudTest, AScriptTargetOnAUiElementIsItsRectanglesCentre) {
    Boot();
    app::ScriptTarget t;
    t.path = "UI/HUD/MergeHUD/Energy";
    engine::Vector2 at;
    std::string error;
    ASSERT_TRUE(app::ResolveTarget(world, t, at, error)) << error;
    engine::Rect r = MergeEnergy().object().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(at, r.Center());
    EXPECT_LT(at.x, 540);   // the top-left pill
    EXPECT_GT(at.y, 1700);
}

}  // namespace
}  // namespace hud_test
