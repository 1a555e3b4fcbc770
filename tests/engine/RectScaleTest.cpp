// A UI element's scale carries to its whole subtree: offsets, sizes and text of the children
// shrink with it, so a panel scaled to nothing hides everything under it.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

TEST(RectScaleTest, APanelsScaleShrinksItsChildrenAboutItsPivot) {
    engine::World world;
    world.SetScreenSize({1080, 1920});
    engine::SceneObject& canvas = world.CreateObject("UI");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::SceneObject& panel = world.CreateObject("Panel", &canvas);
    auto& prt = panel.AddComponent<engine::RectTransform>();
    prt.sizeDelta = {400, 200};  // centred on the screen
    engine::SceneObject& child = world.CreateObject("Child", &panel);
    auto& crt = child.AddComponent<engine::RectTransform>();
    crt.anchoredPosition = {100, 0};
    crt.sizeDelta = {50, 50};

    engine::Rect full = crt.ScreenRect();
    EXPECT_EQ(full.Center(), Vector2(640, 960));
    EXPECT_EQ(full.width, 50);

    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::Rect half = crt.ScreenRect();
    EXPECT_EQ(half.Center(), Vector2(590, 960));
    EXPECT_EQ(half.width, 25);
    EXPECT_EQ(crt.Placement().scale, Vector2(0.5f, 0.5f));

    panel.transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(crt.ScreenRect().width, 0);
    EXPECT_EQ(crt.Placement().scale, Vector2(0, 0));

    // Placing by a screen point still lands there under a scaled parent.
    panel.transform().SetLocalScale({2, 2, 1});
    crt.SetScreenPivot({700, 1000});
    EXPECT_NEAR(crt.ScreenPivot().x, 700, 1e-3f);
    EXPECT_NEAR(crt.ScreenPivot().y, 1000, 1e-3f);
}

}  // namespace
