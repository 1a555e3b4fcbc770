#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "support/TestSupport.h"

using namespace app;

namespace {

TEST(ScriptParseTest, BadScriptsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{\"wait\": 3}", "script must be a JSON array of steps"},
        {"[{\"wait\": 3}", "script is not valid JSON"},
        {"[{\"jump\": 3}]", "script step 1: unknown step \"jump\""},
        {"[{\"wait\": -1}]", "script step 1: \"wait\" needs a number of frames"},
        {"[{\"tap\": 5}]", "script step 1: a target is an object path or [x, y] in pixels"},
        {"[{\"drag\": [\"A\"]}]", "script step 1: \"drag\" needs [from, to]"},
        {"[{\"tap\": \"A\", \"wait\": 2}]", "script step 1: a step names exactly one action"},
        {"[3]", "script step 1: a step is an object such as {\"wait\": 30}"},
        {"[{\"move\": \"A\", \"frames\": 0}]", "script step 1: \"frames\" must be a whole number from 1"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

TEST(ScriptPlayerTest, StepsBecomePointerEventsFrameByFrame) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseScript(R"([{"wait": 2}, {"tap": [10, 20]}, {"drag": [[0, 0], [100, 0]], "frames": 4}])", steps, error));
    engine::World world;
    ScriptPlayer player(steps);
    EXPECT_EQ(player.TotalFrames(), 2 + 2 + 6);
    std::vector<std::string> seen;
    for (int f = 0; f < player.TotalFrames(); ++f) {
        ASSERT_TRUE(player.Feed(world, error));
        world.Step(1.0f / 60.0f);
        auto& p = world.pointer();
        std::string s = p.Pressed() ? "down" : p.Released() ? "up" : p.Held() ? "held" : "-";
        seen.push_back(s + "@" + std::to_string(int(p.Position().x)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"-@0", "-@0", "down@10", "up@10", "down@0", "held@25", "held@50",
                                              "held@75", "held@100", "up@100"}));
    EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayerTest, TargetsByPathGoThroughTheMainCamera) {
    engine::World world;
    auto& cam = world.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 0, -10});
    auto& a = world.CreateObject("A");
    world.CreateObject("B", &a);
    engine::Vector2 p;
    std::string error;
    ASSERT_TRUE(ResolveTarget(world, ScriptTarget{"A/B"}, p, error)) << error;
    EXPECT_NEAR(p.x, 540, 0.5f);
    EXPECT_NEAR(p.y, 960, 0.5f);
    // The camera's right is right on screen.
    world.Find("A/B")->transform().SetPosition(cam.transform().Right());
    ASSERT_TRUE(ResolveTarget(world, ScriptTarget{"A/B"}, p, error));
    EXPECT_GT(p.x, 540);
    EXPECT_FALSE(ResolveTarget(world, ScriptTarget{"A/C"}, p, error));
    EXPECT_EQ(error, "script target \"A/C\" names no object");
}

TEST(HeadlessRunTest, BadInputExitsWithCodeTwo) {
    testing_support::TempDir dir;
    engine::Log::Capture cap;
    RunOptions o;
    o.headless = true;
    o.dataDir = dir.Path();
    o.scriptPath = dir.File("missing.json");
    EXPECT_EQ(RunHeadless(o), 2);
    testing_support::WriteFile(dir.File("s.json"), R"([{"tap": "Nowhere/At/All"}])");
    o.scriptPath = dir.File("s.json");
    EXPECT_EQ(RunHeadless(o), 2);
    o.scriptPath.clear();
    o.stateOut = dir.File("no-such-folder/state.json");
    EXPECT_EQ(RunHeadless(o), 2);
    o.stateOut.clear();
    o.dataDir = "/proc/not-a-data-folder";
    EXPECT_EQ(RunHeadless(o), 2);
    EXPECT_EQ(cap.Lines().size(), 4u);
}

TEST(HeadlessRunTest, ArgumentsAreChecked) {
    std::vector<std::vector<std::string>> bad = {{"--frames", "x"}, {"--seed"}, {"--bogus"}, {"--size", "12"}};
    for (auto& args : bad) {
        std::vector<char*> argv{const_cast<char*>("merge-battle")};
        for (auto& a : args) argv.push_back(a.data());
        RunOptions o;
        std::string error;
        EXPECT_FALSE(ParseArgs(int(argv.size()), argv.data(), o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
