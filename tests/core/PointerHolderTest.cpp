// Who holds the pointer: the event system's one hit test of a frame decides between the UI
// and the scene, and each press and release reaches exactly one of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Deps.h"
#include "game/core/InputManager.h"
#include "support/TestSupport.h"
#include "support/UiElements.h"

using namespace engine;

namespace {

// A 400 x 400 screen over a ground that every scene ray hits, and on it, in canvas pixels:
// a button at (100, 300), a panel that only blocks at (300, 300), a panel turned 45 degrees at
// (300, 180), and a masked strip from x 100 to 300 at height 100 whose second card lies past
// its right end, at (340, 100), cut away.
struct PointerScene {
    World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> scene;  // what reached the scene

    PointerScene() {
        world.SetScreenSize({400, 400});
        world.SetSceneBuilder([this](World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.AddComponent<Camera>();
            cam.transform().SetPosition({0, 0, -10});
            auto& ground = w.CreateObject("Ground");
            ground.AddComponent<BoxCollider>().size = {100, 100, 1};
            canvas = &w.CreateObject("UI");
            canvas->AddComponent<Canvas>();
            SceneObject& b = Square("Button", {100, 300}, 80);
            button = &b.AddComponent<Button>();
            Square("Panel", {300, 300}, 80);
            Square("Turned", {300, 180}, 60).transform().SetLocalRotation(
                math::Euler(0, 0, 45));
            SceneObject& strip = Square("Strip", {200, 100}, 60);
            strip.GetComponent<RectTransform>()->sizeDelta = {200, 60};
            strip.AddComponent<RectMask>();
            Square("Card", {50, 30}, 50, &strip);
            Square("Hidden card", {240, 30}, 50, &strip);
            events = &w.CreateObject("EventSystem").AddComponent<EventSystem>();
            w.CreateObject("InputManager").AddComponent<game::InputManager>().deps = deps;
        });
        world.LoadSceneNow();
        testing_support::StepFrames(world, 1);
        button->onClick.Add(HandlerId::Tagged(this, 1), [this] { ++clicks; });
        deps->onPointerDown.Add(HandlerId::Tagged(this, 2), [this] { scene.push_back("down"); });
        deps->onPointerUp.Add(HandlerId::Tagged(this, 3), [this] { scene.push_back("up"); });
    }
    // A square of side `size` centred at a point of its parent (the canvas: the screen).
    SceneObject& Square(const std::string& name, Vector2 centre, float size, SceneObject* parent = nullptr) {
        SceneObject& o =
            testing_support::PlaceElement(world, name, parent ? *parent : *canvas, centre, {size, size}).object();
        o.AddComponent<Image>();
        return o;
    }
    // Who the event system says holds the pointer: the UI element under it by name, "ui" for
    // the UI's press gone off every element, or "scene".
    std::string Holder() const {
        if (SceneObject* o = events->Over()) return o->Name();
        return events->UiHoldsPointer() ? "ui" : "scene";
    }
};

struct Frame {
    std::string holder;              // after the frame
    std::vector<std::string> scene;  // what reached the scene in the frame
};

TEST(PointerHolderTest, EachPressAndReleaseReachesTheUiOrTheSceneAsTheHitTestSays) {
    struct Case {
        const char* what;
        Vector2 down, up;
        bool oneFrame;  // pressed and released between two frames
        Frame press, release;  // for a one-frame tap, `press` is that frame
        int clicks;
    } cases[] = {
        {"tap on the button", {100, 300}, {105, 295}, false, {"Button", {}}, {"Button", {}}, 1},
        {"tap on a panel that only blocks", {300, 300}, {300, 300}, false, {"Panel", {}}, {"Panel", {}}, 0},
        {"tap on a card inside its strip", {150, 100}, {150, 100}, false, {"Card", {}}, {"Card", {}}, 0},
        {"tap on the card the strip's mask cuts away", {340, 100}, {340, 100}, false, {"scene", {"down"}},
         {"scene", {"up"}}, 0},
        {"tap on nothing", {50, 200}, {50, 200}, false, {"scene", {"down"}}, {"scene", {"up"}}, 0},
        {"tap inside the turned panel, past its upright square", {340, 180}, {340, 180}, false, {"Turned", {}},
         {"Turned", {}}, 0},
        {"tap in the upright square's corner, off the turned panel", {326, 206}, {326, 206}, false,
         {"scene", {"down"}}, {"scene", {"up"}}, 0},
        // A press taken by the UI stays the UI's to its release, wherever that is.
        {"press on the button, release off it", {100, 300}, {50, 200}, false, {"Button", {}}, {"ui", {}}, 0},
        // The scene's press does not go on over the UI: the release there reaches no one.
        {"press on nothing, release on the button", {50, 200}, {100, 300}, false, {"scene", {"down"}},
         {"Button", {}}, 0},
        {"quick tap on the button", {100, 300}, {100, 300}, true, {"Button", {}}, {}, 1},
        // The scene takes only the press of a one-frame tap.
        {"quick tap on nothing", {50, 200}, {50, 200}, true, {"scene", {"down"}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerScene s;
        auto step = [&s] {
            s.scene.clear();
            testing_support::StepFrames(s.world, 1);
            return Frame{s.Holder(), s.scene};
        };
        auto expect = [](const Frame& got, const Frame& want) {
            EXPECT_EQ(got.holder, want.holder);
            EXPECT_EQ(got.scene, want.scene);
            // Exactly one of them: the scene hears of the event only when the UI holds none of it.
            EXPECT_NE(got.holder == "scene", got.scene.empty());
        };
        s.world.pointer().Down(c.down);
        if (c.oneFrame) {
            s.world.pointer().Up(c.up);
            expect(step(), c.press);
        } else {
            expect(step(), c.press);
            s.world.pointer().Move((c.down + c.up) * 0.5f);
            // A frame in which the pointer is merely held dispatches nothing; a press the UI
            // took keeps the pointer from the scene meanwhile.
            const Frame held = step();
            EXPECT_TRUE(held.scene.empty());
            if (c.press.holder != "scene") {
                EXPECT_NE(held.holder, "scene");
            }
            s.world.pointer().Up(c.up);
            expect(step(), c.release);
        }
        EXPECT_EQ(s.clicks, c.clicks);
        EXPECT_FALSE(s.button->IsHeld());
        // Once the pointer is up nothing holds it.
        EXPECT_EQ(step().holder, "scene");
    }
}

}  // namespace
