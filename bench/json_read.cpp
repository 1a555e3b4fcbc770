// Reading outside JSON: a script of `{"wait": 0}` steps and a save full of board rows (as the
// game writes it, indented), each of about the given size in MB, read whole per iteration
// through the game's own readers (`app::ParseScript`, `SaveFile::FromJSONText`). Heap
// allocations are counted through the global operator new.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "game/core/SaveFile.h"
#include "CountedAllocations.h"

namespace {

std::string WaitScript(size_t bytes) {
    const std::string step = "{\"wait\":0},";
    std::string text = "[";
    text.reserve(bytes + step.size());
    while (text.size() + step.size() < bytes) text += step;
    text += "{\"wait\":0}]";
    return text;
}

// A save in a scratch data folder, made once (the constructor reads or writes the file).
game::SaveFile& ScratchSave() {
    static game::SaveFile* save = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "mb-bench-json-read").string();
        std::filesystem::remove_all(dir);
        engine::DataDir::Override(dir);
        engine::Log::SetPrintInfo(false);
        return new game::SaveFile();
    }();
    return *save;
}

std::string RowsSave(size_t bytes) {
    game::SaveFile& save = ScratchSave();
    save.fieldData.clear();
    game::FieldSaveData row{game::MergeableType::unit, 1, 2, 3, true};
    const size_t rowBytes = [&] {
        save.fieldData.assign(1000, row);
        return save.ToJSONText().size() / 1000;
    }();
    save.fieldData.assign(bytes / rowBytes, row);
    std::string text = save.ToJSONText();
    save.fieldData.clear();
    return text;
}

template <class Read>
void Measure(benchmark::State& state, const std::string& text, Read read) {
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = gAllocs.load(std::memory_order_relaxed);
        if (!read()) state.SkipWithError("the text was refused");
        allocs += gAllocs.load(std::memory_order_relaxed) - before;
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["MB"] = double(text.size()) / double(1 << 20);
    state.counters["allocs_per_read"] = double(allocs) / double(state.iterations());
}

void BM_ReadScript(benchmark::State& state) {
    const std::string text = WaitScript(static_cast<size_t>(state.range(0)) << 20);
    std::vector<app::ScriptStep> steps;
    std::string error;
    Measure(state, text, [&] { return app::ParseScript(text, steps, error); });
    state.counters["steps"] = double(steps.size());
}
BENCHMARK(BM_ReadScript)->Arg(1)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSave(benchmark::State& state) {
    const std::string text = RowsSave(static_cast<size_t>(state.range(0)) << 20);
    game::SaveFile& save = ScratchSave();
    Measure(state, text, [&] { return save.FromJSONText(text); });
    state.counters["rows"] = double(save.fieldData.size());
}
BENCHMARK(BM_ReadSave)->Arg(1)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
