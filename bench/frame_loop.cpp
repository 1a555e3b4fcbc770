// The frame loop's own cost: 2,000 components whose hooks do nothing.
#include <benchmark/benchmark.h>

#include "engine/Transform.h"
#include "engine/World.h"

namespace {

class Idle : public engine::Component {
public:
    // Taking `this` through DoNotOptimize gives the hook a body the compiler must keep.
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    // Four components an object: 2000 makes 500 objects. Keep the argument a multiple of four,
    // since the counter below divides by `count`, not by the components made.
    for (int i = 0; i < count / 4; ++i) {
        engine::SceneObject& o = world.CreateObject("o" + std::to_string(i));
        for (int k = 0; k < 4; ++k) o.AddComponent<Idle>();
    }
    world.Step(1.0f / 60.0f);  // first frames
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Count times iterations over measured time, inverted: the time one component costs per step.
    state.counters["ns_per_component"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
