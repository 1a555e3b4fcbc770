// Frame time of the level scene drawn offscreen at the default window size (540 x 960): the
// renderer's CPU work plus the GL work, finished before the clock stops.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/GameWindow.h"
#include "app/Runner.h"

namespace {

void BM_RenderLevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::GameWindow window;
    std::string error;
    if (!window.Open(540, 960, "bench", error)) {
        state.SkipWithError(("offscreen GL unavailable: " + error).c_str());
        return;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "mb-bench-render").string();
    std::filesystem::create_directories(dir);
    app::RunOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.width = window.DrawableWidth();
    o.height = window.DrawableHeight();
    {
        engine::World world;
        if (!app::PrepareRun(o, world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        window.Attach(world);
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // let the level settle
        window.Detach(world);
        for (auto _ : state) {
            window.Render(world);
            window.renderer().Finish();
        }
        state.counters["meshes"] = window.renderer().LastStats().meshes;
        state.counters["ui_quads"] = window.renderer().LastStats().uiQuads;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
