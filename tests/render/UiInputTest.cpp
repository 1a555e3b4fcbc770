// Button clicks and UI hit tests through the world's pointer (the path scripts and the
// window share).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "support/TestSupport.h"
#include "support/UiElements.h"

using namespace engine;

namespace {

// Builds a small canvas of square images with no window or renderer, then checks which element a
// screen point hits and when a button reports a click. Hit tests query UIInput directly. Click
// tests put presses and releases on the world's pointer and step the world after each one, so the
// button handles them during the step, and a counter in its handler records the outcome.
struct UiScene {
    World world;
    SceneObject* canvas;
    UiScene() {
        // No window is attached to supply a size, so it is set by hand.
        world.SetScreenSize({400, 400});
        canvas = &world.CreateObject("UI");
        canvas->AddComponent<Canvas>();
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    // A square of side `size` centred at a screen point.
    SceneObject& Square(const std::string& name, Vector2 centre, float size, SceneObject* parent = nullptr) {
        SceneObject& o =
            testing_support::PlaceElement(world, name, parent ? *parent : *canvas, centre, {size, size}).object();
        // The image is what makes the square a pointer target, through its raycastTarget flag.
        o.AddComponent<Image>();
        return o;
    }
};

TEST(UiInputTest, TopmostTargetIsTheLastDrawnActiveOne) {
    UiScene s;
    SceneObject& back = s.Square("Back", {200, 200}, 200);
    SceneObject& front = s.Square("Front", {250, 200}, 100);
    SceneObject& label = s.world.CreateObject("Label", &front);
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.Stretch();
    label.AddComponent<Text>().text = "x";  // not a target: the pointer goes through

    // Back spans x 100 to 300 and Front x 200 to 300, so 260 lies in both and the later sibling
    // wins, while 120 lies in Back alone.
    EXPECT_EQ(UIInput::Raycast(s.world, {260, 200}), &front);
    EXPECT_EQ(UIInput::Raycast(s.world, {120, 200}), &back);
    EXPECT_EQ(UIInput::Raycast(s.world, {10, 10}), nullptr);

    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UIInput::Raycast(s.world, {260, 200}), &back);
    // Restored so that the next check depends on the inactive object alone.
    front.GetComponent<Image>()->raycastTarget = true;
    front.SetActive(false);
    EXPECT_EQ(UIInput::Raycast(s.world, {260, 200}), &back);
    // Back itself stays active and still covers this point, so only its inactive parent can remove
    // it.
    s.canvas->SetActive(false);
    EXPECT_FALSE(UIInput::IsOverUI(s.world, {200, 200}));
}

TEST(UiInputTest, ButtonClicksOnPressAndReleaseOverItWithNothingOnTop) {
    struct Case {
        const char* what;
        Vector2 down, up;
        bool clicked;
    } cases[] = {
        {"press and release on the button", {150, 200}, {160, 210}, true},
        {"release on the button's own child", {150, 200}, {200, 200}, true},
        {"release off the button", {150, 200}, {390, 390}, false},
        {"press off, release on", {390, 390}, {150, 200}, false},
        {"press on a panel drawn over the button", {240, 240}, {240, 240}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case keeps pointer state and clicks from carrying over.
        UiScene s;
        SceneObject& bo = s.Square("Button", {180, 200}, 120);
        s.Square("Icon", {200, 200}, 30, &bo);
        auto& button = bo.AddComponent<Button>();
        s.Square("Panel", {250, 250}, 40);  // a later sibling overlapping the corner
        int clicks = 0;
        button.onClick.Add(HandlerId::Tagged(&clicks, 1), [&] { ++clicks; });
        s.world.pointer().Down(c.down);
        // This step lets the button see the press before the release is queued.
        s.world.Step(1.0f / 60);
        s.world.pointer().Up(c.up);
        s.world.Step(1.0f / 60);
        // Comparing the count also catches a click that fires twice.
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

TEST(UiInputTest, ButtonThatIsNotInteractableNeverClicks) {
    UiScene s;
    SceneObject& bo = s.Square("Button", {200, 200}, 100);
    auto& button = bo.AddComponent<Button>();
    button.interactable = false;
    int clicks = 0;
    button.onClick.Add(HandlerId::Tagged(&clicks, 1), [&] { ++clicks; });
    s.world.pointer().Down({200, 200});
    s.world.Step(1.0f / 60);
    // The press itself must be refused, not just the click on release.
    EXPECT_FALSE(button.IsHeld());
    s.world.pointer().Up({200, 200});
    s.world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
