// The UI layout without a window: rotation about an element's pivot carried down its subtree,
// a rectangular mask's clip, hit tests through both, and the canvas scaler's factor.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "support/UiElements.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// A 1000 x 1000 screen, canvas units equal to pixels; elements placed by their pivot from the
// bottom-left corner of their parent.
struct Layout {
    engine::World world;
    SceneObject* canvas;
    Layout() {
        world.SetScreenSize({1000, 1000});
        canvas = &world.CreateObject("UI");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<RectTransform>().Stretch();
    }
    RectTransform& Box(const std::string& name, Vector2 at, Vector2 size, SceneObject* parent = nullptr,
                       Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform& rt = testing_support::PlaceElement(world, name, parent ? *parent : *canvas, at, size);
        rt.pivot = pivot;
        return rt;
    }
    static void Turn(RectTransform& rt, float degrees) {
        rt.transform().SetLocalRotation(engine::math::Euler(0, 0, degrees));
    }
    engine::Image& Target(RectTransform& rt) { return rt.object().AddComponent<engine::Image>(); }
    SceneObject* Hit(Vector2 p) { return engine::UIInput::Raycast(world, p); }
};

TEST(UiLayoutTest, ARotationTurnsTheElementAndItsSubtreeAboutItsPivot) {
    Layout l;
    // A 200 x 100 panel centred at (500, 500), turned a quarter counter-clockwise, and a
    // child at the middle of its right edge.
    RectTransform& panel = l.Box("Panel", {500, 500}, {200, 100});
    RectTransform& child = l.Box("Child", {200, 50}, {20, 20}, &panel.object());
    Layout::Turn(panel, 90);

    // The panel's own pivot stays; its rectangle stands upright now.
    ExpectNear(panel.ScreenPivot(), {500, 500});
    ExpectRect(panel.ScreenRect(), {450, 400, 100, 200});
    // The child at the panel's right edge (100 right of the pivot) is carried to 100 above it.
    ExpectNear(child.ScreenPivot(), {500, 600});
    EXPECT_TRUE(child.ContainsScreenPoint({505, 608}));
    EXPECT_FALSE(child.ContainsScreenPoint({600, 500}));  // where it stood unturned

    // A turn of its own back the other way leaves the child upright, still where the panel put it.
    Layout::Turn(child, -90);
    EXPECT_NEAR(child.Placement().axis.y, 0, 1e-6f);
    ExpectRect(child.ScreenRect(), {490, 590, 20, 20});

    // About a corner pivot: a bar pinned by its left end swings up from there.
    RectTransform& bar = l.Box("Bar", {100, 100}, {300, 10}, nullptr, {0, 0.5f});
    Layout::Turn(bar, 90);
    ExpectRect(bar.ScreenRect(), {95, 100, 10, 300});
    Layout::Turn(bar, 30);
    EXPECT_TRUE(bar.ContainsScreenPoint({100 + 250 * 0.8660254f, 100 + 250 * 0.5f}));
    EXPECT_FALSE(bar.ContainsScreenPoint({350, 100}));

    // Scale and rotation together: the scale shrinks the subtree about the pivot, the turn
    // then carries it round.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(child.ScreenPivot(), {500, 550});
    ExpectRect(panel.ScreenRect(), {475, 450, 50, 100});
}

TEST(UiLayoutTest, PlacingByAScreenPointLandsThereUnderATurnedParent) {
    Layout l;
    RectTransform& panel = l.Box("Panel", {400, 400}, {300, 300});
    RectTransform& child = l.Box("Child", {10, 10}, {40, 40}, &panel.object());
    Layout::Turn(panel, 37);
    panel.transform().SetLocalScale({2, 2, 1});
    child.SetScreenPivot({620, 310});
    ExpectNear(child.ScreenPivot(), {620, 310});
    // Re-parenting keeps the place on screen both ways.
    child.SetParentKeepScreenPosition(l.canvas);
    ExpectNear(child.ScreenPivot(), {620, 310});
    child.SetParentKeepScreenPosition(&panel.object());
    ExpectNear(child.ScreenPivot(), {620, 310});
}

TEST(UiLayoutTest, AMaskClipsItsSubtreeToItsRectangleAndMasksNest) {
    Layout l;
    RectTransform& strip = l.Box("Strip", {500, 100}, {800, 200});  // x 100..900, y 0..200
    strip.object().AddComponent<engine::RectMask>();
    RectTransform& card = l.Box("Card", {850, 100}, {200, 150}, &strip.object());  // pokes out on the right
    RectTransform& icon = l.Box("Icon", {100, 75}, {50, 50}, &card.object());

    engine::UIPlacement at = card.Placement();
    ASSERT_TRUE(at.clipped);
    ExpectRect(at.clip, {100, 0, 800, 200});
    EXPECT_TRUE(icon.Placement().clipped);  // down the whole subtree
    EXPECT_TRUE(card.ContainsScreenPoint({880, 100}));
    EXPECT_FALSE(card.ContainsScreenPoint({920, 100}));  // on the card, but outside the strip

    // A mask inside a mask: only where both overlap stays visible.
    card.object().AddComponent<engine::RectMask>();
    ExpectRect(icon.Placement().clip, {850, 25, 50, 150});
    // A turned mask clips to the upright rectangle around it.
    Layout::Turn(card, 90);
    ExpectRect(icon.Placement().clip, {875, 0, 25, 200});
    // Outside every mask: nothing clipped.
    EXPECT_FALSE(l.Box("Free", {10, 10}, {5, 5}).Placement().clipped);
    EXPECT_FALSE(l.canvas->GetComponent<RectTransform>()->Placement().clipped);

    // A disabled mask clips nothing.
    Layout::Turn(card, 0);
    card.object().GetComponent<engine::RectMask>()->SetEnabled(false);
    strip.object().GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_FALSE(icon.Placement().clipped);
    EXPECT_TRUE(card.ContainsScreenPoint({920, 100}));
}

TEST(UiLayoutTest, HitTestsFollowTheTurnAndMissWhatAMaskClipsAway) {
    Layout l;
    RectTransform& back = l.Box("Back", {500, 500}, {1000, 1000});
    l.Target(back);
    RectTransform& strip = l.Box("Strip", {500, 100}, {800, 200});
    strip.object().AddComponent<engine::RectMask>();
    l.Target(strip);
    RectTransform& card = l.Box("Card", {850, 100}, {200, 150}, &strip.object());
    l.Target(card);
    RectTransform& bar = l.Box("Bar", {500, 600}, {400, 20});
    l.Target(bar);

    struct Case {
        const char* what;
        Vector2 at;
        SceneObject* hit;
    } cases[] = {
        {"the card inside the strip", {880, 100}, &card.object()},
        {"the card's part beyond the strip's edge", {920, 100}, &back.object()},
        {"the strip beside the card", {300, 100}, &strip.object()},
        {"along the bar", {650, 600}, &bar.object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(l.Hit(c.at), c.hit);
    }
    // The bar turned upright: hit along its new length, missed along the old one.
    Layout::Turn(bar, 90);
    EXPECT_EQ(l.Hit({500, 750}), &bar.object());
    EXPECT_EQ(l.Hit({650, 600}), &back.object());
    // A card scrolled wholly out of the strip cannot be hit anywhere.
    card.anchoredPosition = {1100, 100};
    EXPECT_EQ(l.Hit({1000, 100}), &back.object());
}

TEST(UiLayoutTest, CanvasScalerFactorsByMatchMode) {
    using Mode = engine::CanvasScaler::ScreenMatchMode;
    struct Case {
        Mode mode;
        float match;
        Vector2 screen;
        float factor;
    } cases[] = {
        {Mode::Expand, 0, {1080, 1920}, 1},
        {Mode::Expand, 0, {540, 960}, 0.5f},
        {Mode::Expand, 0, {960, 540}, 540.0f / 1920},    // landscape: the height decides
        {Mode::Expand, 0, {1080, 2520}, 1},              // 9:21: the width decides
        {Mode::Expand, 0, {1024, 768}, 768.0f / 1920},
        {Mode::Shrink, 0, {960, 540}, 960.0f / 1080},
        {Mode::MatchWidthOrHeight, 0, {2160, 1920}, 2},
        {Mode::MatchWidthOrHeight, 1, {2160, 1920}, 1},
        {Mode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1},  // the geometric mean of 2 and 0.5
        {Mode::Expand, 0, {0, 0}, 1},
    };
    engine::World world;
    engine::SceneObject& o = world.CreateObject("UI");
    auto& canvas = o.AddComponent<engine::Canvas>();
    EXPECT_EQ(canvas.ScaleFactor(), 1);  // no scaler: canvas units are pixels
    auto& scaler = o.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " mode " << int(c.mode));
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        world.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f);
    }
}

}  // namespace
