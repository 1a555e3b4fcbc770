// The real executable buying and merging under a script, killed with SIGKILL at random
// moments: the save is always absent or whole, and the next start loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/Json.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::ReadFile;
using testing_support::TempDir;

// Six purchases, then drags across both fields: moves, swaps and merges, each one a save.
std::string BuyAndMergeScript() {
    Json steps = Json::array();
    for (int i = 0; i < 6; ++i) {
        steps.push_back({{"tap", "Level/Portal"}});
        steps.push_back({{"wait", 25}});
    }
    for (int k = 0; k < 60; ++k) {
        const bool unit = k % 3 != 0;
        const int cells = unit ? 9 : 6;
        const std::string field = unit ? "Level/UnitField/Cell " : "Level/WeaponField/Cell ";
        steps.push_back({{"drag", {field + std::to_string(k % cells), field + std::to_string((k * 5 + 1) % cells)}},
                         {"frames", 3}});
        steps.push_back({{"wait", 2}});
    }
    return steps.dump();
}

// The save's keys, in the order the file holds them.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

TEST(SaveCrashTest, KilledAtRandomMomentsTheSaveIsAbsentOrWholeAndLoadsAtTheNextStart) {
    TempDir dir;
    const std::string data = dir.File("data"), save = data + "/settings.json", state = dir.File("state.json");
    testing_support::WriteFile(dir.File("script.json"), BuyAndMergeScript());
    const std::vector<std::string> run = {"--headless", "--data-dir", data, "--script", dir.File("script.json")};

    // Whole runs give the span the kills are spread over (longer under the sanitizers); the
    // shorter of two, so that later runs seldom end before their kill.
    auto span = std::chrono::microseconds::max();
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove_all(data);
        auto start = std::chrono::steady_clock::now();
        auto whole = testing_support::RunGame(run);
        span = std::min(span, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
        ASSERT_EQ(whole.code, 0) << whole.err;
        ASSERT_FALSE(testing_support::ParseOrderedJson(ReadFile(save))["fieldData"].empty()) << "the script bought nothing";
    }

    const std::vector<std::string> order = {"energy", "priceLevel", "level", "fieldData", "name", "hideFlags"};
    std::mt19937 random(20261227);
    int killedRunning = 0;
    for (int i = 0; i < 30; ++i) {
        // Every other round starts from nothing, so kills also land on the first writes.
        if (i % 2 == 0) std::filesystem::remove_all(data);
        pid_t pid = testing_support::StartGame(run);
        ASSERT_GT(pid, 0);
        std::uniform_int_distribution<long> at(0, span.count() * 4 / 5);
        if (!testing_support::WaitForExit(pid, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(at(random))))) ++killedRunning;
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        if (std::filesystem::exists(save)) {
            Json j = testing_support::ParseOrderedJsonOrDiscarded(ReadFile(save));
            ASSERT_TRUE(j.is_object()) << "round " << i << ": a cut save\n" << ReadFile(save);
            ASSERT_EQ(Keys(j), order) << "round " << i;
        }
        // The next start loads it as it is: nothing reported, nothing replaced.
        auto next = testing_support::RunGame({"--headless", "--data-dir", data, "--frames", "1", "--state-out", state});
        ASSERT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(next.err.find("Save loading failed"), std::string::npos) << "round " << i;
        EXPECT_FALSE(std::filesystem::exists(save + ".broken")) << "round " << i;
        Json loaded = testing_support::ParseOrderedJson(ReadFile(save));
        loaded.erase("name");
        loaded.erase("hideFlags");
        EXPECT_EQ(testing_support::ParseOrderedJson(ReadFile(state))["save"], loaded) << "round " << i;
    }
    // Enough kills must land mid-run, or the test shows nothing.
    EXPECT_GE(killedRunning, 10);
}

}  // namespace
