// The merge-battle executable in windowed mode: screenshots on the offscreen driver (whole, in
// place of whatever was at the path), and the one-line refusal when there is no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "support/TestSupport.h"

namespace {

std::string Exe() { return std::string(MB_BINARY_DIR) + "/merge-battle"; }

int RunCommand(const std::string& cmd, std::string* output = nullptr) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t BigEndian(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

TEST(WindowRunTest, ScreenshotAfterTheFramesIsAPngOfTheWindowSize) {
    testing_support::TempDir dir;
    std::string png = dir.File("shot.png");
    std::string out;
    // In the sanitizer build the child's leaks are checked too, whatever the caller's options
    // say: a windowed run exits cleanly, the GL driver's own leaks left aside.
    int code = RunCommand("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Exe() + " --frames 30 --size 200x360 --data-dir " +
                       dir.Path() + " --screenshot " + png,
                   &out);
    ASSERT_EQ(code, 0) << out;
    std::string data = testing_support::ReadFile(png);
    ASSERT_GT(data.size(), 33u);
    EXPECT_EQ(data.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(data, 16), 200u);
    EXPECT_EQ(BigEndian(data, 20), 360u);
}

TEST(WindowRunTest, AScreenshotPathHoldingAFifoIsReplacedWithoutWaiting) {
    testing_support::TempDir dir;
    const std::string png = dir.File("shot.png");
    ASSERT_EQ(mkfifo(png.c_str(), 0600), 0);
    std::string out;
    // The time limit only guards against the open that would wait for a reader for ever.
    int code = RunCommand("timeout -s KILL 60 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Exe() +
                              " --frames 1 --size 64x64 --data-dir " + dir.Path() + " --screenshot " + png,
                          &out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    EXPECT_EQ(testing_support::ReadFile(png).substr(1, 3), "PNG");
}

// Nobody can close an offscreen window: a script without --frames ends the run one frame
// after its end, as headless, and the screenshot and the state file are written.
TEST(WindowRunTest, AnOffscreenRunWithAScriptEndsAfterIt) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir.File("script.json"), R"([{"wait": 20}, {"tap": [100, 100]}, {"wait": 10}])");
    std::string out;
    // `timeout` only keeps a broken build from hanging the suite; a good run ends in seconds.
    int code = RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 " +
                              Exe() + " --size 200x360 --data-dir " + dir.Path() + " --script " +
                              dir.File("script.json") + " --screenshot " + dir.File("shot.png") + " --state-out " +
                              dir.File("state.json"),
                          &out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(testing_support::ReadFile(dir.File("shot.png")).substr(1, 3), "PNG");
    const std::string state = testing_support::ReadFile(dir.File("state.json"));
    EXPECT_NE(state.find("\"frames\": 33,"), std::string::npos) << state.substr(0, 200);
}

TEST(WindowRunTest, NoDisplayPointsToHeadless) {
    std::string out;
    int code = RunCommand("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " + Exe() + " --frames 1", &out);
    EXPECT_EQ(code, 1);
    // One line and nothing else: no driver noise before it.
    EXPECT_EQ(out, "merge-battle: no display available; use --headless for scripted runs\n");
}

}  // namespace
