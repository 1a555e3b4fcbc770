/*
 * Checks how SaveFile loads, writes and replaces settings.json. The fixture points engine::DataDir
 * at a temporary folder, and a test then prepares the file there, constructs a SaveFile and
 * compares the public fields, the bytes on disk and the captured log lines. Loading happens in the
 * constructor, so a log capture has to be created before the SaveFile it observes. Constructing a
 * second SaveFile is how a test proves that values reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "engine/DataDir.h"
#include "engine/Log.h"
#include "game/core/SaveFile.h"
#include "support/TestSupport.h"

using namespace game;
using engine::LogLevel;
using testing_support::kDefaultSaveText;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The tests look this text up at Info level, so rewording the loader's message means changing it
// here and in the scenario tests too.
const char* kLoadFailed = "Save loading failed, creating new save...";

class SaveFileTest : public ::testing::Test {
protected:
    // Runs before the test body, so the override is in place before the first SaveFile picks its
    // path.
    void SetUp() override { engine::DataDir::Override(dir.Path()); }
    std::string SavePath() const { return dir.File("settings.json"); }
    TempDir dir;
};

// With no file present the constructor writes the defaults silently. A missing file is not a
// failed load, whereas an empty one is.
TEST_F(SaveFileTest, FirstStartWritesTheDefaultFileByteForByteAndLogsNothing) {
    engine::Log::Capture log;
    SaveFile save;
    EXPECT_EQ(ReadFile(SavePath()), kDefaultSaveText);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(SaveFile::DefaultPath(), SavePath());
    // No temporary file is left next to the save.
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

TEST_F(SaveFileTest, RowsAreWrittenInTheFormatAndReadBackInOrder) {
    {
        SaveFile save;
        save.energy = 42;
        save.priceLevel = 3;
        save.level = 7;
        // The members are type, subType, level, cell and saved, in that order, so the first row is
        // subType 3, level 1 at cell 4.
        save.fieldData = {{MergeableType::unit, 3, 1, 4, true},
                          {MergeableType::weapon, 1, 0, 0, true},
                          {MergeableType::unit, 0, 2, 8, true}};
        save.SaveToDefaultPath();
    }
    const std::string text = ReadFile(SavePath());
    // The kind unit is stored as the number 1. The indentation and the comma after the brace,
    // which shows that another row follows, are part of the check.
    const std::string firstRow =
        "  \"fieldData\": [\n"
        "    {\n"
        "      \"type\": 1,\n"
        "      \"subType\": 3,\n"
        "      \"level\": 1,\n"
        "      \"cell\": 4,\n"
        "      \"saved\": true\n"
        "    },\n";
    EXPECT_NE(text.find(firstRow), std::string::npos) << text;
    EXPECT_EQ(text.back(), '}');

    // The first object is out of scope, so these values can only come from the file.
    SaveFile again;
    EXPECT_EQ(again.energy, 42);
    EXPECT_EQ(again.priceLevel, 3);
    EXPECT_EQ(again.level, 7);
    ASSERT_EQ(again.fieldData.size(), 3u);
    EXPECT_EQ(again.fieldData[0], (FieldSaveData{MergeableType::unit, 3, 1, 4, true}));
    EXPECT_EQ(again.fieldData[1], (FieldSaveData{MergeableType::weapon, 1, 0, 0, true}));
    EXPECT_EQ(again.fieldData[2], (FieldSaveData{MergeableType::unit, 0, 2, 8, true}));
}

TEST_F(SaveFileTest, ReadableFilesLoadWithMissingKeysAtTheirDefaultsAndExtraKeysIgnored) {
    // An absent key takes the value a new save has: energy 100, priceLevel 0, level 0 and no rows.
    // Unknown keys are skipped whatever their value, so the extra keys case still gives 9, 0 and
    // 4.
    struct Case {
        const char* what;
        const char* text;
        int energy, priceLevel, level;
        size_t rows;
    } cases[] = {
        {"no energy", R"({"priceLevel": 2, "level": 3, "fieldData": []})", 100, 2, 3, 0},
        {"no name or hideFlags", R"({"energy": 7, "priceLevel": 1, "level": 1, "fieldData": []})", 7, 1, 1, 0},
        {"extra keys", R"({"energy": 9, "bonus": [1, [[2]], {"a": {}}], "level": 4, "name": 5, "hideFlags": "x"})", 9,
         0, 4, 0},
        {"trailing white space", "{\"level\": 2}\n\n  ", 100, 0, 2, 0},
        {"row with missing keys", R"({"fieldData": [{"type": 1, "cell": 2}]})", 100, 0, 0, 1},
    };
    for (const auto& c : cases) {
        WriteFile(SavePath(), c.text);
        engine::Log::Capture log;
        SaveFile save;
        EXPECT_FALSE(log.Contains(LogLevel::Info, kLoadFailed)) << c.what;
        EXPECT_EQ(save.energy, c.energy) << c.what;
        EXPECT_EQ(save.priceLevel, c.priceLevel) << c.what;
        EXPECT_EQ(save.level, c.level) << c.what;
        EXPECT_EQ(save.fieldData.size(), c.rows) << c.what;
        // A readable file is not rewritten by loading.
        EXPECT_EQ(ReadFile(SavePath()), c.text) << c.what;
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".broken")) << c.what;
    }
    // Reads the file left by the last case, so that case has to stay last. Its row gives type 1
    // and cell 2; the missing subType and level become 0 and saved becomes false.
    SaveFile partialRow;
    EXPECT_EQ(partialRow.fieldData[0], (FieldSaveData{MergeableType::unit, 0, 0, 2, false}));
}

// A value nested far past any real save, which once overflowed the reader's stack.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Loading is all or nothing: one bad value discards the fields that were read correctly, so a file
// with energy 5 still ends at 100.
TEST_F(SaveFileTest, UnreadableFilesAreReportedKeptAsBrokenAndReplacedByTheDefaults) {
    // A complete save on its own. The last two cases append to it, to show that only white space
    // may follow the closing brace.
    const std::string good = R"({"energy": 5, "level": 1})";
    // Held as std::string because one case contains a zero byte, which would end a C string early.
    // 9999999999 is refused because it is above 2147483647, the largest 32-bit int.
    const std::string cases[] = {
        // Cut inside the rows: nothing read before the cut may survive.
        "{\n  \"energy\": 5,\n  \"priceLevel\": 2,\n  \"level\": 3,\n  \"fieldData\": [\n    {\n      \"type\": 1,\n"
        "      \"subType\": 0,\n      \"level\": 0,\n      \"cell\": 0,\n      \"saved\": true\n    },\n    {\n"
        "      \"type\": 0,",
        "",
        "[1, 2, 3]",
        R"({"energy": "lots"})",
        R"({"energy": 5, "fieldData": [{"type": 1, "saved": "yes"}]})",
        R"({"energy": 5, "fieldData": {"type": 1}})",
        R"({"energy": 5.5})",
        R"({"level": 9999999999})",
        "{\"energy\": " + Nested(100000) + ", \"level\": 0}",
        "{\"energy\": 5, \"x\": " + Nested(100000) + "}",
        "{\"fieldData\": [{\"type\": " + Nested(100000) + "}]}",
        good + std::string(1, '\0') + "garbage",
        good + " x",
    };
    for (const std::string& text : cases) {
        // Keeps failure messages short, as the nested cases run to 200000 brackets.
        const std::string what = text.substr(0, 80);
        WriteFile(SavePath(), text);
        engine::Log::Capture log;
        SaveFile save;
        EXPECT_EQ(log.Count(LogLevel::Info, kLoadFailed), 1) << what;
        EXPECT_EQ(save.energy, 100) << what;
        EXPECT_EQ(save.priceLevel, 0) << what;
        EXPECT_EQ(save.level, 0) << what;
        EXPECT_TRUE(save.fieldData.empty()) << what;
        EXPECT_EQ(ReadFile(SavePath()), kDefaultSaveText) << what;
        // The latest unreadable file is kept beside the new save.
        EXPECT_EQ(ReadFile(SavePath() + ".broken"), text) << what;
    }
}

TEST_F(SaveFileTest, ASavePathThatIsNoRegularFileIsUnreadableWithoutWaiting) {
    // A FIFO with no writer would block a plain open for ever.
    ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
    engine::Log::Capture log;
    SaveFile save;
    EXPECT_EQ(log.Count(LogLevel::Info, kLoadFailed), 1);
    // This read returns only because a regular file has taken the FIFO's place; the FIFO itself
    // was moved aside.
    EXPECT_EQ(ReadFile(SavePath()), kDefaultSaveText);
    EXPECT_TRUE(std::filesystem::is_fifo(SavePath() + ".broken"));
}

// Rows are matched on type, subType and level but not on cell, so the rows at cells 1 and 5 both
// match (unit, 1, 2) and only the earlier one goes.
TEST_F(SaveFileTest, RemoveFromFieldRemovesOnlyTheFirstSavedMatchAndWritesOnlyThen) {
    SaveFile save;
    save.fieldData = {{MergeableType::unit, 1, 0, 0, false},
                      {MergeableType::unit, 1, 2, 1, true},
                      {MergeableType::unit, 1, 2, 5, true}};
    // Still the default text, since the rows above exist only in memory. Any write by the next two
    // calls would therefore show up as a difference.
    const std::string before = ReadFile(SavePath());

    save.RemoveFromField(MergeableType::weapon, 1, 2);  // no match
    save.RemoveFromField(MergeableType::unit, 1, 0);    // first match not saved
    EXPECT_EQ(save.fieldData.size(), 3u);
    EXPECT_EQ(ReadFile(SavePath()), before);

    save.RemoveFromField(MergeableType::unit, 1, 2);
    ASSERT_EQ(save.fieldData.size(), 2u);
    EXPECT_EQ(save.fieldData[1].cell, 5);
    // A fresh load sees two rows, so the removal was written, together with the unsaved row at
    // cell 0.
    EXPECT_EQ(SaveFile().fieldData.size(), 2u);
}

TEST(SaveFileWriteFailureTest, UnwritableFolderGivesOneErrorLineAndKeepsTheProgressInMemory) {
    TempDir dir;
    // A folder below a plain file can never be created, whoever runs the test.
    WriteFile(dir.File("blocker"), "x");
    // Set here and not through the fixture, because this test needs a data folder that cannot be
    // created.
    engine::DataDir::Override(dir.File("blocker") + "/data");
    engine::Log::Capture log;
    SaveFile save;  // no file: tries to write the defaults
    save.energy = 55;
    save.level = 2;
    save.SaveToDefaultPath();

    int errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        // rfind from position 0 returns 0 only when the line starts with this prefix; the reason
        // after the colon is left open.
        EXPECT_EQ(line.text.rfind("Could not write save file " + save.DefaultPath() + ": ", 0), 0u) << line.text;
    }
    // One failure comes from the constructor writing the defaults, the other from the explicit
    // save.
    EXPECT_EQ(errors, 2);  // one line per failed write
    EXPECT_EQ(save.energy, 55);
    EXPECT_EQ(save.level, 2);
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldSaveWhole) {
    SaveFile save;
    save.energy = 31;
    save.SaveToDefaultPath();
    const std::string good = ReadFile(SavePath());
    // A folder in the temporary file's place makes the next write fail before the rename.
    std::filesystem::create_directory(SavePath() + ".tmp");
    // Started after the good save, so the single line counted below belongs to the failed write.
    engine::Log::Capture log;
    save.energy = 1;
    save.SaveToDefaultPath();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadFile(SavePath()), good);
}

}  // namespace
