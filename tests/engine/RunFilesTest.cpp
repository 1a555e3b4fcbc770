// The files a run reads and writes at paths from outside: a FIFO in the place of any of them
// never holds the run, and an output never replaces the save, the journal or the script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/Runner.h"
#include "engine/Log.h"
#include "support/Json.h"
#include "support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// Far longer than a short run takes under the sanitizers; only a run that waits on a FIFO
// reaches it.
constexpr std::chrono::seconds kHangLimit{60};

// `text` with its "@" standing for `folder`.
std::string In(const std::string& folder, std::string text) {
    if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, folder);
    return text;
}

TEST(RunFilesTest, AFifoInThePlaceOfAFileIsRefusedOrReplacedWithoutWaiting) {
    // "@" is the case's own folder; the data folder is @/data.
    struct Case {
        const char* fifo;
        std::vector<std::string> args;  // after --headless --data-dir @/data --frames 1
        int code;
        const char* err;  // the exact error output when refused
    } cases[] = {
        {"@/data/settings.json.tmp", {}, 0, ""},
        {"@/data/.write-test", {}, 0, ""},
        {"@/data/analytics.jsonl", {}, 0, ""},
        {"@/state.json.tmp", {"--state-out", "@/state.json"}, 0, ""},
        {"@/state.json", {"--state-out", "@/state.json"}, 2, "[error] cannot write state file @/state.json\n"},
        {"@/script.json", {"--script", "@/script.json"}, 2, "[error] cannot read script @/script.json: not a regular file\n"},
    };
    TempDir dir;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string root = dir.File(std::to_string(i)), fifo = In(root, c.fifo);
        fs::create_directories(root + "/data");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
        std::vector<std::string> args = {"--headless", "--data-dir", root + "/data", "--frames", "1"};
        for (const auto& a : c.args) args.push_back(In(root, a));
        auto r = testing_support::RunGame(args, kHangLimit);
        ASSERT_FALSE(r.hung) << fifo;
        EXPECT_EQ(r.code, c.code) << fifo << "\n" << r.err;
        if (c.code != 0) {
            EXPECT_EQ(r.err, In(root, c.err));
            EXPECT_TRUE(fs::is_fifo(fifo)) << fifo << ": a refused file is left alone";
            continue;
        }
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << fifo << "\n" << r.err;
        // The save is written whole: a temporary in the way was replaced, and renamed.
        EXPECT_EQ(ReadFile(root + "/data/settings.json"), testing_support::kDefaultSaveText) << fifo;
        EXPECT_FALSE(fs::exists(root + "/data/settings.json.tmp")) << fifo;
        if (fifo == root + "/data/analytics.jsonl") {
            EXPECT_NE(r.err.find("Could not write analytics file " + fifo + ": not a regular file"), std::string::npos)
                << r.err;
        }
        if (!c.args.empty()) {
            EXPECT_TRUE(testing_support::ParseOrderedJsonOrDiscarded(ReadFile(root + "/state.json")).is_object()) << fifo;
            EXPECT_FALSE(fs::exists(root + "/state.json.tmp")) << fifo;
        }
    }
}

// The state file (and the screenshot) compared as files with the save, its temporary, the
// journal and the script: by name, through links, by a relative path through another folder,
// and for files not made yet by their resolved folder and name.
TEST(RunFilesTest, AnOutputThatIsAnotherFileOfTheRunIsRefusedAndTouchesNothing) {
    TempDir dir;
    const std::string data = dir.File("data"), fresh = dir.File("fresh"), script = dir.File("script.json");
    const std::string saveText = R"({"energy": 77, "priceLevel": 1, "level": 2, "fieldData": []})";
    fs::create_directories(data);
    fs::create_directories(fresh);
    fs::create_directories(dir.File("other"));
    WriteFile(data + "/settings.json", saveText);
    WriteFile(data + "/analytics.jsonl", "{}\n");
    WriteFile(script, R"([{"wait": 1}])");
    fs::create_symlink(data + "/settings.json", dir.File("link-to-save"));
    fs::create_hard_link(data + "/settings.json", dir.File("hard-link-to-save"));
    fs::create_symlink(script, dir.File("link-to-script"));
    fs::create_directory_symlink(fresh, dir.File("alias"));
    const std::string viaOther = (fs::relative(dir.File("other"), fs::current_path()) / "../data/settings.json").string();
    ASSERT_TRUE(fs::path(viaOther).is_relative());

    const std::string save = data + "/settings.json";
    struct Case {
        std::string out;
        std::string dataDir;
        std::string clash;  // what it would replace; empty when the run may write it
    } cases[] = {
        {save, data, "the save file " + save},
        {dir.File("link-to-save"), data, "the save file " + save},
        {dir.File("hard-link-to-save"), data, "the save file " + save},
        {viaOther, data, "the save file " + save},
        {save + ".tmp", data, "the save file's temporary " + save + ".tmp"},
        {data + "/analytics.jsonl", data, "the analytics journal " + data + "/analytics.jsonl"},
        {script, data, "the script " + script},
        {dir.File("link-to-script"), data, "the script " + script},
        // Not made yet: the save of a fresh folder, named through a link to the folder.
        {dir.File("alias/settings.json"), fresh, "the save file " + fresh + "/settings.json"},
        {dir.File("other/settings.json"), data, ""},
        {data + "/state.json", data, ""},
    };
    for (const auto& c : cases) {
        app::RunOptions o;
        o.headless = true;
        o.dataDir = c.dataDir;
        o.scriptPath = script;
        o.stateOut = c.out;
        engine::Log::Capture log;
        const int code = app::RunHeadless(o);
        if (c.clash.empty()) {
            EXPECT_EQ(code, 0) << c.out;
            EXPECT_TRUE(testing_support::ParseOrderedJsonOrDiscarded(ReadFile(c.out)).is_object()) << c.out;
            continue;
        }
        EXPECT_EQ(code, 2) << c.out;
        ASSERT_EQ(log.Lines().size(), 1u) << c.out;
        EXPECT_EQ(log.Lines()[0].text, "state file " + c.out + " would replace " + c.clash);
        EXPECT_EQ(ReadFile(save), saveText) << c.out;
        EXPECT_EQ(ReadFile(data + "/analytics.jsonl"), "{}\n") << c.out;
        EXPECT_EQ(ReadFile(script), R"([{"wait": 1}])") << c.out;
        EXPECT_FALSE(fs::exists(save + ".tmp")) << c.out;
        EXPECT_FALSE(fs::exists(fresh + "/settings.json")) << c.out;
    }
    EXPECT_FALSE(fs::exists(save + ".broken"));

    // The screenshot, written at the end of a windowed run, is held to the same rule.
    app::RunOptions o;
    o.dataDir = data;
    o.screenshot = dir.File("hard-link-to-save");
    std::vector<app::ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(app::LoadRunInputs(o, steps, error));
    EXPECT_EQ(error, "screenshot " + o.screenshot + " would replace the save file " + save);
}

// The script is read as a regular file of at most 64 MB; a larger one is refused before any of
// it is read.
TEST(RunFilesTest, AScriptThatIsNoRegularFileOrTooLargeIsRefusedWithItsReason) {
    TempDir dir;
    const std::string big = dir.File("big.json");
    WriteFile(big, "[");
    ASSERT_EQ(truncate(big.c_str(), (64 << 20) + 1), 0);  // sparse: nothing is written
    fs::create_directory(dir.File("folder.json"));
    struct Case {
        std::string path, error;
    } cases[] = {
        {dir.File("missing.json"), "cannot read script " + dir.File("missing.json")},
        {dir.File("folder.json"), "cannot read script " + dir.File("folder.json") + ": not a regular file"},
        {big, big + ": script is larger than 64 MB"},
    };
    for (const auto& c : cases) {
        std::vector<app::ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(app::LoadScript(c.path, steps, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
