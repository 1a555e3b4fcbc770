/*
 * Runs an InputManager in a small world with a scripted pointer and checks which targets and
 * global handlers hear each press and release, and in what order. The fixture builds two collider
 * targets, a blocking rectangle and the manager, then registers handlers in the Deps it shares
 * with the manager. Targets and global handlers append to one list, so a test can compare the
 * exact order of calls. The pointer helpers step a frame after each change, so the calls are
 * listed when they return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Deps.h"
#include "game/core/InputManager.h"
#include "support/TestSupport.h"

using namespace game;
using testing_support::StepFrames;

namespace {

std::vector<std::string> gCalls;

class Target : public engine::Component, public IPointerDown, public IPointerUp {
public:
    void OnPointerDown() override { gCalls.push_back(object().Name() + ".down"); }
    void OnPointerUp() override { gCalls.push_back(object().Name() + ".up"); }
};

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // The builder fills a, b, blocker and input while LoadSceneNow runs; until then they are
        // null.
        world.SetSceneBuilder([this](engine::World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.AddComponent<engine::Camera>();
            cam.transform().SetPosition({0, 0, -10});
            a = &MakeTarget(w, "A", {0, 0, 0});
            b = &MakeTarget(w, "B", {3, 0, 0});
            auto& ui = w.CreateObject("UI");
            ui.AddComponent<engine::Canvas>();
            ui.AddComponent<engine::RectTransform>().Stretch();
            blocker = &w.CreateObject("Blocker", &ui);
            auto& rect = blocker->AddComponent<engine::RectTransform>();
            rect.sizeDelta = {300, 300};  // over the middle of the screen, where A is
            w.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
            auto& im = w.CreateObject("InputManager").AddComponent<InputManager>();
            im.deps = deps;
            im.blockInput.push_back(&rect);
            input = &im;
        });
        world.LoadSceneNow();
        StepFrames(world, 1);
        deps->pointerDown.Add(Col(a), a->GetComponent<Target>());
        deps->pointerUp.Add(Col(a), a->GetComponent<Target>());
        deps->pointerDown.Add(Col(b), b->GetComponent<Target>());  // B has no release target
        deps->onPointerDown.Add(engine::HandlerId::Tagged(this, 1), [] { gCalls.push_back("global.down"); });
        deps->onPointerUp.Add(engine::HandlerId::Tagged(this, 2), [] { gCalls.push_back("global.up"); });
        // Switched off last, so each test starts with A reachable and turns the blocker on itself.
        blocker->SetActive(false);
    }
    static engine::SceneObject& MakeTarget(engine::World& w, const char* name, engine::Vector3 pos) {
        auto& o = w.CreateObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<Target>();
        return o;
    }
    static engine::Collider* Col(engine::SceneObject* o) { return o->GetComponent<engine::BoxCollider>(); }
    // Projects through the main camera, so it works only after the scene is loaded.
    engine::Vector2 ScreenOf(engine::SceneObject* o) const {
        return engine::Vector2(world.MainCamera()->WorldToScreenPoint(o->transform().Position()));
    }
    void Press(engine::Vector2 p) { world.pointer().Down(p), StepFrames(world, 1); }
    void Release(engine::Vector2 p) { world.pointer().Up(p), StepFrames(world, 1); }
    // Takes two frames, one for the press and one for the release, so both get dispatched.
    void Tap(engine::Vector2 p) { Press(p), Release(p); }

    // Declared before the world, so it is destroyed after it.
    std::shared_ptr<Deps> deps = std::make_shared<Deps>();
    engine::World world;
    engine::SceneObject *a = nullptr, *b = nullptr, *blocker = nullptr;
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, TheHitTargetActsBeforeTheGlobalEventAndMissesStillRaiseIt) {
    EXPECT_EQ(deps->input.get(), input);
    // The rectangle counts even though its object is inactive by now.
    EXPECT_EQ(input->rects, 1);
    Tap(ScreenOf(a));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.down", "global.down", "A.up", "global.up"}));

    gCalls.clear();
    Tap({5, 5});  // the sky
    EXPECT_EQ(gCalls, (std::vector<std::string>{"global.down", "global.up"}));

    gCalls.clear();
    Tap(ScreenOf(b));  // a collider with a press target only: its release calls no target
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.down", "global.down", "global.up"}));
}

TEST_F(InputManagerTest, HitFollowsAHeldPointerAndIsEmptyOnceItIsUp) {
    Press(ScreenOf(a));
    EXPECT_TRUE(input->IsHit(Col(a)));
    // Drops the calls of the press, so the check for an empty list covers the two moves alone.
    gCalls.clear();
    world.pointer().Move(ScreenOf(b));
    StepFrames(world, 1);
    EXPECT_TRUE(input->IsHit(Col(b)));
    world.pointer().Move({5, 5});
    StepFrames(world, 1);
    EXPECT_TRUE(input->IsHit(nullptr));
    EXPECT_TRUE(gCalls.empty());  // nothing until the release

    Release({5, 5});
    // Release has already stepped the frame that handles the release; this one passes with the
    // pointer up.
    StepFrames(world, 1);
    EXPECT_FALSE(input->IsHit(Col(a)));
    EXPECT_FALSE(input->IsHit(Col(b)));
    EXPECT_TRUE(input->IsHit(nullptr));
}

// The press comes before the blocker is on and the release after it, so A hears the first but
// neither A nor the global handler hears the second.
TEST_F(InputManagerTest, AnActiveBlockingRectangleKeepsTouchesFromTheScene) {
    Press(ScreenOf(a));  // not blocked yet: hit is A
    blocker->SetActive(true);
    gCalls.clear();
    Release(ScreenOf(a));
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(input->IsHit(Col(a)));  // kept from the last frame that wrote it
    EXPECT_TRUE(input->IsOnUI());

    Press(ScreenOf(b));  // outside the rectangle
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.down", "global.down"}));
    Release(ScreenOf(b));

    blocker->SetActive(false);
    // Forgets the calls of the tap on B, whose release raised the global event.
    gCalls.clear();
    Press(ScreenOf(a));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.down", "global.down"}));
}

TEST_F(InputManagerTest, PressAndReleaseInOneFrameDispatchOnlyThePress) {
    // Sets both changes before a single step; Press and Release would each step their own.
    world.pointer().Down(ScreenOf(a));
    world.pointer().Up(ScreenOf(a));
    StepFrames(world, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.down", "global.down"}));
}

TEST_F(InputManagerTest, DestroyedTargetsAndCollidersAreNeverCalled) {
    world.Destroy(a);
    StepFrames(world, 1);
    // B was registered for presses only, so it was not in this table to begin with.
    EXPECT_FALSE(deps->pointerUp.Contains(Col(b)));
    EXPECT_EQ(deps->pointerUp.Count(), 0u);
    // Two press targets were registered; A's entry went with its collider and B's stays.
    EXPECT_EQ(deps->pointerDown.Count(), 1u);
    Tap(ScreenOf(b));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.down", "global.down", "global.up"}));
}

}  // namespace
