// Playing a script's long wait: what the first frame of the run costs and allocates, and each
// frame after it, for waits of a thousand and of a hundred million frames. Heap allocations
// are counted through the global operator new.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/World.h"
#include "CountedAllocations.h"

namespace {

std::vector<app::ScriptStep> LongWait(long long frames) {
    std::vector<app::ScriptStep> steps;
    std::string error;
    app::ParseScript("[{\"wait\": " + std::to_string(frames) + "}, {\"tap\": [10, 20]}]", steps, error);
    return steps;
}

void BM_LongWaitFeed(benchmark::State& state) {
    engine::World world;
    app::ScriptPlayer player(LongWait(state.range(0)));
    std::string error;
    const long long startBefore = gAllocs.load();
    player.Feed(world, error);  // the first frame begins the wait
    const long long startAllocs = gAllocs.load() - startBefore;
    long long allocs = 0;
    for (auto _ : state) {
        // Counted around the call only, so the library's own bookkeeping stays out.
        const long long before = gAllocs.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(player.Feed(world, error));
        allocs += gAllocs.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_first_frame"] = double(startAllocs);
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}
// Fewer iterations than the short wait's length, so every timed frame is inside the wait.
BENCHMARK(BM_LongWaitFeed)->Arg(1000)->Iterations(900);
BENCHMARK(BM_LongWaitFeed)->Arg(100000000);

}  // namespace

BENCHMARK_MAIN();
