/*
 * Checks a game run driven from the command line, from its arguments and JSON script to its exit
 * code, error text and state file. The early tests feed single stages by hand: ParseScript turns
 * text into steps, ScriptPlayer turns steps into pointer events frame by frame, and ResolveTarget
 * turns an object path into a pixel. The later ones call RunHeadless, ParseArgs and RunFrames, or
 * start the program through RunGame, and compare exit codes and exact messages. Bad input has to
 * end in code 2, a good run in 0. Tests that need files make their own TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "support/Json.h"
#include "support/TestSupport.h"

using namespace app;

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The expected text is compared whole, so the step number counts too: it starts at 1 and names the
// step that broke a rule. In the long script the first wait of 100000000 just fits the limit, so
// step 2 is blamed. Its 22 waits add up to 2200000000, more than a signed 32-bit total can hold,
// so the sum must be checked step by step or kept wider.
TEST(ScriptParseTest, BadScriptsAreRefusedWithAReason) {
    struct Case {
        std::string text;
        std::string reason;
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
        // Hostile scripts: totals past 32 bits, huge numbers, deep nesting, text after the array.
        {"[" + Repeat("{\"wait\": 100000000}, ", 21) + "{\"wait\": 100000000}]",
         "script step 2: the script runs more than 100000000 frames"},
        {"[{\"wait\": 100000001}]", "script step 1: \"wait\" needs a number of frames"},
        {"[{\"wait\": 18446744073709551615}]", "script step 1: \"wait\" needs a number of frames"},
        {"[{\"drag\": [\"A\", \"B\"], \"frames\": 18446744073709551615}]",
         "script step 1: \"frames\" must be a whole number from 1"},
        {"[{\"tap\": [1e300, 0]}]", "script step 1: a target is an object path or [x, y] in pixels"},
        {"[{\"wait\": 1}, " + std::string(100000, '[') + std::string(100000, ']') + "]", "script is not valid JSON"},
        {"[{\"wait\": 1}]" + std::string(1, '\0') + "]", "script is not valid JSON"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the case before cannot pass for this one's.
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, steps, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(ScriptPlayerTest, StepsBecomePointerEventsFrameByFrame) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseScript(
        R"([{"wait": 2}, {"tap": [10, 20]}, {"drag": [[0, 0], [100, 0]], "frames": 4}, {"wait": 0},)"
        R"( {"move": [40, 0], "frames": 2}])",
        steps, error));
    engine::World world;
    ScriptPlayer player(steps);
    // Wait 2 takes 2 frames and a tap 2 (down, up). The drag takes its 4 moving frames plus one
    // for the press and one for the release, wait 0 takes none, and the last move takes 2.
    EXPECT_EQ(player.TotalFrames(), 2 + 2 + 6 + 2);
    std::vector<std::string> seen;
    for (int f = 0; f < player.TotalFrames(); ++f) {
        // Feed comes before Step, because it supplies the pointer input that this frame's Step is
        // to take in. The pointer is read after both.
        ASSERT_TRUE(player.Feed(world, error));
        world.Step(1.0f / 60.0f);
        auto& p = world.pointer();
        // Pressed and Released are asked before Held, so a frame with an edge is named by the
        // edge.
        std::string s = p.Pressed() ? "down" : p.Released() ? "up" : p.Held() ? "held" : "-";
        seen.push_back(s + "@" + std::to_string(int(p.Position().x)));
    }
    // Moves are cut into equal parts that end on the target: the drag from 0 to 100 in 4 frames
    // gives 25, 50, 75, 100. The last move starts where the pointer was left, at 100, and reaches
    // 40 in two frames by way of 70.
    EXPECT_EQ(seen, (std::vector<std::string>{"-@0", "-@0", "down@10", "up@10", "down@0", "held@25", "held@50",
                                              "held@75", "held@100", "up@100", "-@70", "-@40"}));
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
    // B sits at the world origin, straight ahead of the camera, so it lands on the middle of the
    // screen, 540 by 960 pixels from the corner.
    EXPECT_NEAR(p.x, 540, 0.5f);
    EXPECT_NEAR(p.y, 960, 0.5f);
    // The camera's right is right on screen.
    world.Find("A/B")->transform().SetPosition(cam.transform().Right());
    ASSERT_TRUE(ResolveTarget(world, ScriptTarget{"A/B"}, p, error));
    EXPECT_GT(p.x, 540);
    // A exists but has no child C. The path has to match to its last part, and the message quotes
    // it in full.
    EXPECT_FALSE(ResolveTarget(world, ScriptTarget{"A/C"}, p, error));
    EXPECT_EQ(error, "script target \"A/C\" names no object");
}

TEST(HeadlessRunTest, BadInputExitsWithCodeTwo) {
    testing_support::TempDir dir;
    engine::Log::Capture cap;
    RunOptions o;
    // The same options serve all four runs. Each fault is cleared or replaced before the next is
    // set, so a run fails for one reason only.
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
    // Four failed runs, four lines: each failure is logged exactly once.
    EXPECT_EQ(cap.Lines().size(), 4u);
}

TEST(HeadlessRunTest, AFailedRunLeavesNoStateFileAndAGoodOneReplacesItWhole) {
    testing_support::TempDir dir;
    engine::Log::Capture cap;
    const std::string state = dir.File("state.json");
    testing_support::WriteFile(dir.File("bad.json"), R"([{"tap": "Nowhere/At/All"}])");
    testing_support::WriteFile(dir.File("good.json"), R"([{"wait": 3}])");
    struct Case {
        const char* what;
        const char* script;
        std::string dataDir;
        bool oldState;
    } cases[] = {
        {"bad target, old state", "bad.json", dir.Path(), true},
        {"bad data folder, old state", "good.json", "/proc/not-a-data-folder", true},
        {"bad data folder, no state", "good.json", "/proc/not-a-data-folder", false},
    };
    for (const auto& c : cases) {
        // The old file stands for the result of an earlier run. It must be gone after a failure,
        // or whoever reads it would take 7 frames for the outcome of this run.
        if (c.oldState) testing_support::WriteFile(state, "{\"frames\": 7}\n");
        RunOptions o;
        o.headless = true;
        o.dataDir = c.dataDir;
        o.scriptPath = dir.File(c.script);
        o.stateOut = state;
        EXPECT_EQ(RunHeadless(o), 2) << c.what;
        EXPECT_FALSE(std::filesystem::exists(state)) << c.what;
    }

    // This old content is not JSON, so the parse below succeeds only if the file was replaced
    // whole.
    testing_support::WriteFile(state, "old");
    RunOptions o;
    o.headless = true;
    o.dataDir = dir.Path();
    o.scriptPath = dir.File("good.json");
    o.stateOut = state;
    ASSERT_EQ(RunHeadless(o), 0);
    auto j = testing_support::ParseJson(testing_support::ReadFile(state));
    // With no frame count given, a run lasts one frame longer than its script: 3 + 1.
    EXPECT_EQ(j["frames"], 4);
    EXPECT_FALSE(std::filesystem::exists(state + ".tmp"));
}

TEST(HeadlessRunTest, ArgumentsAreReadStrictly) {
    // Several values sit one past a limit: 100000001 frames, and seed 4294967296, which is 2 to
    // the power 32. A plus sign or a leading space is refused although common number parsers let
    // both through, and naming an option twice is an error even when it takes no value.
    std::vector<std::vector<std::string>> bad = {
        {"--frames", "x"},   {"--frames", "+5"},   {"--frames", " 5"},     {"--frames", "100000001"},
        {"--seed"},          {"--seed", "-1"},     {"--seed", "4294967296"}, {"--bogus"},
        {"--size", "12"},    {"--size", "+64x64"}, {"--script", ""},       {"--state-out", ""},
        {"--screenshot", ""}, {"--data-dir", ""},
        {"--script", "a.json", "--script", "b.json"}, {"--seed", "1", "--seed", "2"}, {"--headless", "--headless"},
    };
    // Takes the arguments by value because argv needs writable characters; the copies live until
    // ParseArgs has returned. The program name fills argv[0], as it would in a real start.
    auto parse = [](std::vector<std::string> args, RunOptions& o, std::string& error) {
        std::vector<char*> argv{const_cast<char*>("merge-battle")};
        for (auto& a : args) argv.push_back(a.data());
        return ParseArgs(int(argv.size()), argv.data(), o, error);
    };
    for (auto& args : bad) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
    RunOptions o;
    std::string error;
    // The largest frame count and seed that are still allowed, next to the refused values above.
    ASSERT_TRUE(parse({"--headless", "--frames", "100000000", "--seed", "4294967295", "--size", "64x8192"}, o, error))
        << error;
    EXPECT_EQ(o.frames, 100000000);
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.height, 8192);
}

TEST(HeadlessRunTest, EveryErrorIsOneLineAndHelpPrintsTheUsage) {
    testing_support::TempDir dir;
    // Control characters from the user's input must come out as visible escapes: the newline as \n
    // and the escape character as \x1b. Printed raw, they would split the message or drive the
    // terminal.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--bogus\n\x1b[2J"}, "merge-battle: unknown option --bogus\\n\\x1b[2J\n"},
        {{"--frames", "-1"}, "merge-battle: --frames needs a number from 0 to 100000000\n"},
        {{"--headless", "--data-dir", dir.Path(), "--script", dir.File("a\nb.json")},
         "[error] cannot read script " + dir.File("a\\nb.json") + "\n"},
    };
    for (const auto& c : cases) {
        auto r = testing_support::RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    auto help = testing_support::RunGame({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, Usage());
    EXPECT_EQ(help.err, "");
}

// How long a run goes: --frames, else the script and one frame more, except in a window a
// person can close, which goes on until closed when no --frames is given.
TEST(RunLengthTest, FramesThenTheScriptThenTheWindowDecide) {
    // A frames value of -1 means no count was given, while 0 is a real count and gives no frames.
    // A total of -1 means the run has no set end. With a count given, the larger of the two
    // numbers wins and no extra frame is added.
    struct Case {
        int64_t frames, script;
        bool untilClosed;
        int64_t total;
    } cases[] = {
        {-1, 0, false, 1},      {-1, 200, false, 201},  // headless, or a window nobody can close
        {-1, 0, true, -1},      {-1, 200, true, -1},    // a real window: until the player quits
        {50, 200, false, 200},  {50, 200, true, 200},   // the script runs to its end
        {500, 200, false, 500}, {500, 200, true, 500},  // then on until --frames
        {0, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.script << " " << c.untilClosed);
        EXPECT_EQ(RunFrames(c.frames, c.script, c.untilClosed), c.total);
    }
}

}  // namespace
