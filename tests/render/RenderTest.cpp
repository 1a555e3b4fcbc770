// The window, renderer and pointer under SDL's offscreen video driver: what is drawn at an
// object's projected point is that object, UI is drawn on top, and a click pushed through
// SDL's event queue lands where the camera's ray says it does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AppVisibility.h"
#include "engine/platform/GameWindow.h"
#include "engine/Camera.h"
#include "app/Runner.h"
#include "engine/Material.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/board/PortalController.h"
#include "game/core/InputManager.h"
#include "engine/Transform.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "support/UiElements.h"
#include "render/LevelWindow.h"

using namespace engine;

namespace {

struct Rgb {
    float r, g, b;
};

// A window of its own per test, on the offscreen driver. No GL here is a failure, not a skip.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open(320, 480, "render test", error)) << "offscreen GL unavailable: " << error;
        window.Attach(world);
        SceneObject& cam = world.CreateObject("Main Camera");
        camera = &cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 7, -9});
        cam.transform().LookAt({0, 0, 0});
    }
    void TearDown() override { window.Detach(world); }

    SceneObject& AddMesh(const std::string& name, MeshKind kind, Vector3 pos, Color c, bool transparent = false) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(pos);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = kind;
        r.SetSharedMaterial(MakeMaterial(name, c, transparent));
        return o;
    }

    Rgb PixelAt(const std::vector<uint8_t>& px, Vector2 screen) const {
        int x = std::clamp(int(screen.x), 0, window.DrawableWidth() - 1);
        int y = std::clamp(int(screen.y), 0, window.DrawableHeight() - 1);
        const uint8_t* p = &px[(size_t(y) * window.DrawableWidth() + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    Vector2 Projected(const SceneObject& o) const {
        Vector3 s = camera->WorldToScreenPoint(o.transform().Position());
        return {s.x, s.y};
    }

    World world;  // declared first: it outlives the window's hook
    engine::GameWindow window;
    Camera* camera = nullptr;
};

// The pixel is the colour lit by some amount: close to k * colour for one k in a band that
// the light and ambient can produce.
::testing::AssertionResult LitColour(Rgb p, Color c) {
    float cc = c.r * c.r + c.g * c.g + c.b * c.b;
    float k = (p.r * c.r + p.g * c.g + p.b * c.b) / cc;
    float err = std::max({std::fabs(p.r - k * c.r), std::fabs(p.g - k * c.g), std::fabs(p.b - k * c.b)});
    if (k > 0.55f && k < 1.3f && err < 0.1f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not lit ("
                                         << c.r << ", " << c.g << ", " << c.b << "): k " << k << ", off by " << err;
}

bool Near(Rgb p, Rgb q, float tol = 0.04f) {
    return std::fabs(p.r - q.r) < tol && std::fabs(p.g - q.g) < tol && std::fabs(p.b - q.b) < tol;
}

TEST_F(RenderFixture, EveryPrimitiveShowsItsColourAtItsProjectedPoint) {
    struct Case {
        MeshKind kind;
        Vector3 pos;
        Color colour;
    } cases[] = {
        {MeshKind::Box, {-2.5f, 0, 2}, {0.85f, 0.15f, 0.15f}},   {MeshKind::Sphere, {0, 0, 2}, {0.15f, 0.3f, 0.9f}},
        {MeshKind::Capsule, {2.5f, 0, 2}, {0.9f, 0.8f, 0.1f}},   {MeshKind::Cylinder, {-2.5f, 0, -1}, {0.2f, 0.8f, 0.3f}},
        {MeshKind::Cone, {0, 0, -1}, {0.7f, 0.2f, 0.8f}},        {MeshKind::Plane, {2.5f, 0, -1}, {0.9f, 0.5f, 0.1f}},
    };
    std::vector<SceneObject*> objs;
    for (auto& c : cases) objs.push_back(&AddMesh("m", c.kind, c.pos, c.colour));
    testing_support::StepFrames(world, 1);
    auto px = window.ReadPixels();
    for (size_t i = 0; i < objs.size(); ++i)
        EXPECT_TRUE(LitColour(PixelAt(px, Projected(*objs[i])), cases[i].colour)) << "mesh kind " << int(cases[i].kind);
    EXPECT_EQ(window.renderer().LastStats().meshes, 6);

    // Off every object: the background, not any mesh colour.
    Rgb corner = PixelAt(px, {4, float(window.DrawableHeight() - 4)});
    for (auto& c : cases) EXPECT_FALSE(LitColour(corner, c.colour));
}

TEST_F(RenderFixture, TransparentBlendsOverOpaqueAndUiDrawsOnTopInSiblingOrder) {
    SceneObject& red = AddMesh("red", MeshKind::Box, {-1.5f, 0, 0}, {0.9f, 0.1f, 0.1f});
    red.transform().SetLocalScale({2, 2, 2});
    // A half-transparent white box between the camera and the red one.
    SceneObject& glass = AddMesh("glass", MeshKind::Box, {-1.5f, 0, 0}, {1, 1, 1, 0.5f}, true);
    glass.transform().SetPosition(Vector3(-1.5f, 0, 0) + (camera->transform().Position() - Vector3(-1.5f, 0, 0)) * 0.3f);
    SceneObject& blue = AddMesh("blue", MeshKind::Sphere, {1.5f, 0, 0}, {0.1f, 0.2f, 0.9f});

    // A canvas: a green panel over the blue sphere, and a later sibling (a yellow square)
    // overlapping the panel's right half, with a label.
    SceneObject& canvasObj = world.CreateObject("UI");
    canvasObj.AddComponent<Canvas>();
    Vector2 blueAt = Projected(blue);
    SceneObject& panel = world.CreateObject("Panel", &canvasObj);
    auto& prt = panel.AddComponent<RectTransform>();
    prt.anchorMin = prt.anchorMax = {0, 0};
    prt.anchoredPosition = blueAt;
    prt.sizeDelta = {80, 60};
    panel.AddComponent<Image>().color = {0.1f, 0.8f, 0.2f, 1};
    SceneObject& top = world.CreateObject("Top", &canvasObj);
    auto& trt = top.AddComponent<RectTransform>();
    trt.anchorMin = trt.anchorMax = {0, 0};
    trt.anchoredPosition = blueAt + Vector2(30, 0);
    trt.sizeDelta = {40, 40};
    top.AddComponent<Image>().color = {1, 0.9f, 0, 1};
    SceneObject& label = world.CreateObject("Label", &canvasObj);
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.anchorMin = lrt.anchorMax = {0.5f, 1};
    lrt.pivot = {0.5f, 1};
    lrt.sizeDelta = {300, 60};
    auto& text = label.AddComponent<Text>();
    text.text = "Level 1";
    text.fontSize = 40;
    text.color = {1, 1, 1, 1};

    testing_support::StepFrames(world, 1);
    auto px = window.ReadPixels();
    Rgb seen = PixelAt(px, Projected(red));
    // Half red under half white: the red channel stays high, green and blue come up to about
    // half, clearly apart from both the bare red and the bare white.
    EXPECT_GT(seen.r, 0.6f);
    EXPECT_GT(seen.g, 0.3f);
    EXPECT_LT(seen.g, 0.8f);
    EXPECT_TRUE(Near(PixelAt(px, blueAt - Vector2(25, 0)), {0.1f, 0.8f, 0.2f}));
    EXPECT_TRUE(Near(PixelAt(px, blueAt + Vector2(30, 0)), {1, 0.9f, 0}));

    // The label: white glyph pixels inside its rectangle.
    Rect lr = lrt.ScreenRect();
    int inside = 0;
    for (int y = int(lr.y); y < int(lr.y + lr.height); ++y)
        for (int x = int(lr.x); x < int(lr.x + lr.width); ++x)
            if (Near(PixelAt(px, {float(x), float(y)}), {1, 1, 1}, 0.05f)) ++inside;
    EXPECT_GT(inside, 200);
}

// No camera, so the background is flat. A red bar turned a quarter about its left end stands
// upright; a green square half out of a masked panel shows only its inner half.
TEST_F(RenderFixture, UiDrawsTurnedElementsAndClipsToAMask) {
    SceneObject& canvasObj = world.CreateObject("UI");
    canvasObj.AddComponent<Canvas>();
    auto box = [&](const std::string& name, SceneObject& parent, Vector2 at, Vector2 size, Color c) -> RectTransform& {
        RectTransform& rt = testing_support::PlaceElement(world, name, parent, at, size);
        rt.object().AddComponent<Image>().color = c;
        return rt;
    };
    RectTransform& bar = box("Bar", canvasObj, {60, 300}, {120, 16}, {0.9f, 0.1f, 0.1f, 1});
    bar.pivot = {0, 0.5f};
    bar.transform().SetLocalRotation(math::Euler(0, 0, 90));
    RectTransform& panel = box("Panel", canvasObj, {200, 150}, {100, 100}, {0.1f, 0.1f, 0.6f, 1});
    panel.object().AddComponent<RectMask>();
    box("Square", panel.object(), {100, 50}, {60, 60}, {0.1f, 0.8f, 0.2f, 1});  // centred on the right edge
    camera->object().SetActive(false);
    testing_support::StepFrames(world, 1);
    auto px = window.ReadPixels();
    const Rgb red{0.9f, 0.1f, 0.1f}, green{0.1f, 0.8f, 0.2f}, blue{0.1f, 0.1f, 0.6f};
    EXPECT_TRUE(Near(PixelAt(px, {60, 400}), red));    // up along the turned bar
    EXPECT_FALSE(Near(PixelAt(px, {150, 300}), red));  // where it lay unturned
    EXPECT_TRUE(Near(PixelAt(px, {240, 150}), green));  // the square inside the panel
    EXPECT_TRUE(Near(PixelAt(px, {200, 150}), blue));
    const Rgb outside = PixelAt(px, {270, 150});       // the square's half past the panel's edge
    EXPECT_FALSE(Near(outside, green));
    EXPECT_TRUE(Near(outside, PixelAt(px, {270, 300})));  // the bare background
}

TEST_F(RenderFixture, ClickThroughSdlQueueHitsTheObjectTheRayFinds) {
    // Two boxes far apart, upper left and lower right on screen: a flipped axis or a wrong
    // scale would land the click on the other box or on nothing.
    SceneObject& a = AddMesh("A", MeshKind::Box, {3, 0, 3}, {0.9f, 0.2f, 0.2f});
    SceneObject& b = AddMesh("B", MeshKind::Box, {-3, 0, -3}, {0.2f, 0.3f, 0.9f});
    auto rayHits = [](const Ray& r, const SceneObject& o) {
        Vector3 lo = o.transform().Position() - Vector3(0.5f), hi = o.transform().Position() + Vector3(0.5f);
        float t0 = 0, t1 = 1e9f;
        for (int i = 0; i < 3; ++i) {
            float inv = 1.0f / r.direction[i];
            float n = (lo[i] - r.origin[i]) * inv, f = (hi[i] - r.origin[i]) * inv;
            if (n > f) std::swap(n, f);
            t0 = std::max(t0, n), t1 = std::min(t1, f);
        }
        return t0 <= t1;
    };
    testing_support::StepFrames(world, 1);
    for (SceneObject* target : {&a, &b}) {
        SCOPED_TRACE(target->Name());
        Vector2 s = Projected(*target);
        // SDL's window point: top-left origin, y down, in window units.
        int ww = 0, wh = 0;
        ww = window.WindowWidth(), wh = window.WindowHeight();
        Vector2 w{s.x * float(ww) / float(window.DrawableWidth()),
                  float(wh) - s.y * float(wh) / float(window.DrawableHeight())};
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = window.WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = int(std::lround(w.x));
        e.button.y = int(std::lround(w.y));
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window.PumpEvents(world));
        world.Step(1.0f / 60);
        ASSERT_TRUE(world.pointer().Pressed());
        Vector2 p = world.pointer().Position();
        EXPECT_NEAR(p.x, s.x, 1.0f);
        EXPECT_NEAR(p.y, s.y, 1.0f);
        Ray ray = camera->ScreenPointToRay(p);
        EXPECT_TRUE(rayHits(ray, *target));
        EXPECT_FALSE(rayHits(ray, target == &a ? b : a));
        // What is drawn under the pointer is the object the ray finds.
        auto px = window.ReadPixels();
        EXPECT_TRUE(LitColour(PixelAt(px, p), target->GetComponent<MeshRenderer>()->SharedMaterial()->color()));

        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window.PumpEvents(world));
        world.Step(1.0f / 60);
        EXPECT_TRUE(world.pointer().Released());
        EXPECT_FALSE(world.pointer().Held());
    }
}

void PushButton(const engine::GameWindow& window, Uint32 type, Vector2 windowPoint) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window.WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(std::lround(windowPoint.x));
    e.button.y = int(std::lround(windowPoint.y));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A click on a drawn cell reaches that cell's collider, both through the physics ray cast and
// through the game's own pointer input.
TEST_F(LevelWindow, ClickOnADrawnCellHitsThatCell) {
    for (const char* path : {"Level/UnitField/Cell 0", "Level/WeaponField/Cell 4"}) {
        SCOPED_TRACE(path);
        SceneObject* cell = world.Find(path);
        ASSERT_NE(cell, nullptr);
        Camera* cam = world.MainCamera();
        ASSERT_NE(cam, nullptr);
        PushButton(window, SDL_MOUSEBUTTONDOWN, WindowPointOf(*cell));
        ASSERT_TRUE(window.PumpEvents(world));
        world.Step(1.0f / 60);
        Vector2 p = world.pointer().Position();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(p), hit, 1000));
        EXPECT_EQ(&hit.collider->object(), cell);
        auto* input = world.FindComponentOfType<game::InputManager>();
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->IsHit(cell->GetComponent<BoxCollider>()));
        // The pixel under the pointer is the cell's own colour.
        auto px = window.ReadPixels();
        const uint8_t* q = &px[(size_t(p.y) * window.DrawableWidth() + size_t(p.x)) * 4];
        EXPECT_TRUE(LitColour({q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f},
                              cell->GetComponent<MeshRenderer>()->SharedMaterial()->color()));
        PushButton(window, SDL_MOUSEBUTTONUP, WindowPointOf(*cell));
        ASSERT_TRUE(window.PumpEvents(world));
        world.Step(1.0f / 60);
    }
}

// A touchpad's tap-to-click: press and release reach the window before one frame; the portal
// still sees the release over it and buys.
TEST_F(LevelWindow, QuickClickOnThePortalBuysAPiece) {
    SceneObject* portal = world.Find("Level/Portal");
    ASSERT_NE(portal, nullptr);
    auto* controller = portal->GetComponent<game::PortalController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->unitsSpawned(), 0);
    PushButton(window, SDL_MOUSEBUTTONDOWN, WindowPointOf(*portal));
    PushButton(window, SDL_MOUSEBUTTONUP, WindowPointOf(*portal));
    ASSERT_TRUE(window.PumpEvents(world));
    testing_support::StepFrames(world, 3);
    EXPECT_EQ(controller->unitsSpawned(), 1);
}

TEST_F(RenderFixture, ResizeAndEscapeReachTheWorld) {
    window.SetWindowSize(400, 300);
    ASSERT_TRUE(window.PumpEvents(world));
    EXPECT_EQ(world.ScreenSize(), Vector2(window.DrawableWidth(), window.DrawableHeight()));
    EXPECT_EQ(window.DrawableWidth(), 400);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.PumpEvents(world));
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.PumpEvents(world));
}

// Minimising or hiding the window hides the app; restoring or showing it shows it again.
TEST_F(RenderFixture, MinimiseAndRestoreReachTheAppVisibility) {
    const std::pair<Uint8, bool> events[] = {{SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_RESTORED, true},
                                             {SDL_WINDOWEVENT_HIDDEN, false}, {SDL_WINDOWEVENT_SHOWN, true}};
    for (const auto& [event, shown] : events) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.WindowId();
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window.PumpEvents(world));
        EXPECT_EQ(AppVisibility::Shown(), shown) << int(event);
    }
    AppVisibility::SetShown(true);
}

// Shadow discs: a round object gets one when a box, plane or cylinder top lies under its foot,
// however many other surfaces and objects the scene holds.
TEST_F(RenderFixture, ShadowDiscsFallOnTheSurfacesUnderRoundObjectsOnly) {
    const float nan = std::nanf("");
    struct Shape {
        MeshKind kind;
        Vector3 pos, size;
    };
    struct Case {
        const char* what;
        std::vector<Shape> shapes;
        int discs;
    };
    std::vector<Case> cases = {
        {"over a box", {{MeshKind::Box, {0, 0, 0}, {2, 1, 2}}, {MeshKind::Sphere, {0, 2, 0}, {1, 1, 1}}}, 1},
        {"beside it", {{MeshKind::Box, {0, 0, 0}, {2, 1, 2}}, {MeshKind::Sphere, {1.2f, 2, 0}, {1, 1, 1}}}, 0},
        {"right over its edge", {{MeshKind::Box, {0, 0, 0}, {2, 1, 2}}, {MeshKind::Capsule, {-1, 2, 1}, {1, 2, 1}}}, 1},
        {"under its top", {{MeshKind::Box, {0, 3, 0}, {2, 1, 2}}, {MeshKind::Cone, {0, 1, 0}, {1, 1, 1}}}, 0},
        {"a box is no caster, a sphere no floor",
         {{MeshKind::Sphere, {0, 0, 0}, {4, 1, 4}}, {MeshKind::Box, {0, 2, 0}, {1, 1, 1}}}, 0},
        {"a broken pose is skipped",
         {{MeshKind::Box, {nan, 0, 0}, {2, 1, 2}}, {MeshKind::Plane, {0, 0, 0}, {4, 1, 4}},
          {MeshKind::Sphere, {0, nan, 0}, {1, 1, 1}}, {MeshKind::Sphere, {0, 1, 0}, {1, 1, 1}}}, 1},
    };
    // Small tiles far apart with an object over each and one in every gap, then the same over
    // one wide plane: the gaps get discs only from the plane.
    Case tiles{"tiles", {}, 100}, tilesOnPlane{"tiles on a plane", {{MeshKind::Plane, {0, -2, 0}, {200, 1, 200}}}, 200};
    for (int i = 0; i < 100; ++i) {
        Vector3 p{float(i % 10) * 3 - 40, 0, float(i / 10) * 3 - 10};
        for (Case* c : {&tiles, &tilesOnPlane}) {
            c->shapes.push_back({MeshKind::Box, p, {1, 1, 1}});
            c->shapes.push_back({MeshKind::Sphere, p + Vector3(0, 1.5f, 0), {0.5f, 0.5f, 0.5f}});
            c->shapes.push_back({MeshKind::Sphere, p + Vector3(1.5f, 1.5f, 1.5f), {0.5f, 0.5f, 0.5f}});
        }
    }
    cases.push_back(tiles);
    cases.push_back(tilesOnPlane);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> made;
        for (const Shape& sh : c.shapes) {
            made.push_back(&AddMesh("shape", sh.kind, sh.pos, {0.5f, 0.5f, 0.5f}));
            made.back()->GetComponent<MeshRenderer>()->meshSize = sh.size;
        }
        testing_support::StepFrames(world, 1);
        EXPECT_EQ(window.renderer().LastStats().shadows, c.discs);
        for (SceneObject* o : made) world.Destroy(o);
        testing_support::StepFrames(world, 1);
    }
}

TEST_F(RenderFixture, TrailKeepsRecentPointsOnlyAndClears) {
    SceneObject& o = world.CreateObject("mover");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.color = {1, 0.5f, 0, 1};
    for (int i = 0; i < 30; ++i) {
        o.transform().SetPosition({-2.0f + 0.15f * float(i), 0, 0});
        world.Step(1.0f / 60);
    }
    // 0.25 s at 60 frames per second: about 15 points, newest at the object.
    EXPECT_GE(trail.Points().size(), 14u);
    EXPECT_LE(trail.Points().size(), 17u);
    EXPECT_EQ(trail.Points().back().position, o.transform().Position());
    EXPECT_EQ(window.renderer().LastStats().trails, 1);
    // Standing still adds no points.
    size_t n = trail.Points().size();
    world.Step(1.0f / 60);
    EXPECT_LE(trail.Points().size(), n);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
