#pragma once
// The real level in a window of its own on the offscreen driver, drawn and fed through SDL's
// event queue, for the render tests that look at the running game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Runner.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/GameWindow.h"
#include "support/TestSupport.h"

// The real level in a window of its own, drawn and fed through SDL's event queue.
class LevelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open(540, 960, "level test", error)) << "offscreen GL unavailable: " << error;
        app::RunOptions o;
        o.dataDir = dir.Path();
        o.seed = 3;
        o.width = window.DrawableWidth();
        o.height = window.DrawableHeight();
        ASSERT_TRUE(app::PrepareRun(o, world, error)) << error;
        window.Attach(world);
        testing_support::StepFrames(world, 10);
    }
    void TearDown() override { window.Detach(world); }

    // SDL's window point (top-left origin, window units) of an object's projected centre.
    engine::Vector2 WindowPointOf(const engine::SceneObject& o) const {
        engine::Vector3 s = world.MainCamera()->WorldToScreenPoint(o.transform().Position());
        float ww = float(window.WindowWidth()), wh = float(window.WindowHeight());
        return {s.x * ww / float(window.DrawableWidth()), wh - s.y * wh / float(window.DrawableHeight())};
    }

    testing_support::TempDir dir;
    engine::World world;
    engine::GameWindow window;
};
