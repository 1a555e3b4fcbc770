// Frame time of scenes drawn offscreen at the default window size (540 x 960): the renderer's
// CPU work plus the GL work, finished before the clock stops, and heap allocations per frame.
// The DrawList benchmarks time the same scenes' walk alone (DrawListBuilder, no GL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CountedAllocations.h"
#include "app/Runner.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "game/board/PlayButton.h"
#include "game/core/StaticSettings.h"

namespace {

bool OpenWindow(engine::GameWindow& window, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (window.Open(540, 960, "bench", error)) return true;
    state.SkipWithError(("offscreen GL unavailable: " + error).c_str());
    return false;
}

void TimeFrames(engine::GameWindow& window, engine::World& world, benchmark::State& state) {
    window.Render(world);  // first use uploads meshes and grows the frame's lists
    long long before = gAllocs.load();
    {
        AllocationTrace trace;
        for (auto _ : state) {
            window.Render(world);
            window.renderer().Finish();
        }
    }
    // Read before the counters below are filled in: their entries are allocations too.
    const long long allocs = gAllocs.load() - before;
    const auto& stats = window.renderer().LastStats();
    state.counters["meshes"] = stats.meshes;
    state.counters["shadows"] = stats.shadows;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}

// The frame's draw list built again and again, with the renderer's own fonts and light.
void TimeDrawList(engine::World& world, benchmark::State& state) {
    static const engine::FontSet fonts = [] {
        engine::FontSet f;
        f.LoadSystemFaces();
        return f;
    }();
    engine::DrawListBuilder builder;
    engine::DrawList list;
    const engine::LightSettings light;
    builder.Build(world, light, fonts, list);  // grows the lists
    long long before = gAllocs.load();
    {
        AllocationTrace trace;
        for (auto _ : state) {
            builder.Build(world, light, fonts, list);
            benchmark::DoNotOptimize(list.opaque.data());
        }
    }
    const long long allocs = gAllocs.load() - before;
    state.counters["meshes"] = double(list.opaque.size());
    state.counters["shadows"] = double(list.shadows.size());
    state.counters["ui_quads"] = double(list.ui.QuadCount());
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}

// The level scene from a data folder holding `settings` (none: a first run), after `frames`
// steps; with `pressStart`, start is pressed after the first two. Times the frame drawn, or
// with `listOnly` its draw list alone.
void RenderLevel(benchmark::State& state, const std::string& settings, bool pressStart, int frames,
                 bool listOnly = false) {
    engine::GameWindow window;
    if (!OpenWindow(window, state)) return;
    std::string dir = (std::filesystem::temp_directory_path() / "mb-bench-render").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!settings.empty()) std::ofstream(dir + "/settings.json") << settings;
    app::RunOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.width = window.DrawableWidth();
    o.height = window.DrawableHeight();
    {
        engine::World world;
        std::string error;
        if (!app::PrepareRun(o, world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        window.Attach(world);
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 60.0f);
            if (pressStart && i == 1) world.Find("Level/StartButton")->GetComponent<game::PlayButton>()->OnPointerUp();
        }
        window.Detach(world);
        if (listOnly) TimeDrawList(world, state);
        else TimeFrames(window, world, state);
        game::StaticSettings::state = game::GameState::merge;
    }
    std::filesystem::remove_all(dir);
}

void BM_RenderLevelFrame(benchmark::State& state) { RenderLevel(state, "", false, 30); }  // let the level settle
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The battle 4 s after start: a full unit field of top-level pieces against the first level's
// enemies, fighters, their weapons, tracers and effects, and the battle HUD.
std::string BattleSettings() {
    std::string rows;
    for (int i = 0; i < 9; ++i)
        rows += std::string(i ? "," : "") + "{\"type\": 1, \"subType\": " + std::to_string(i % 4) +
                ", \"level\": 3, \"cell\": " + std::to_string(i) + ", \"saved\": true}";
    return "{\"energy\": 0, \"priceLevel\": 0, \"level\": 0, \"fieldData\": [" + rows + "]}";
}
void BM_RenderBattleFrame(benchmark::State& state) { RenderLevel(state, BattleSettings(), true, 240); }
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A battle's crowd: 135 fighters of 11 round limbs each (1,485 shadow casters) over a ground of
// 100 box tiles, so the shadow pass has ~150,000 caster-tile pairs to consider.
void MakeCrowd(engine::World& world, const engine::Vector2& screen) {
    using namespace engine;
    world.SetScreenSize(screen);
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 28, -30});
    cam.transform().LookAt({0, 0, 0});
    MaterialRef tile = MakeMaterial("tile", {0.4f, 0.6f, 0.3f}), limb = MakeMaterial("limb", {0.8f, 0.3f, 0.2f});
    for (int i = 0; i < 100; ++i) {
        SceneObject& t = world.CreateObject("Tile");
        t.transform().SetPosition({float(i % 10) * 4 - 18, -0.5f, float(i / 10) * 4 - 18});
        auto& r = t.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::Box;
        r.meshSize = {4, 1, 4};
        r.SetSharedMaterial(tile);
    }
    for (int f = 0; f < 135; ++f) {
        SceneObject& root = world.CreateObject("Fighter");
        root.transform().SetPosition({float(f % 15) * 2.4f - 17, 0, float(f / 15) * 3.6f - 16});
        for (int l = 0; l < 11; ++l) {
            SceneObject& o = world.CreateObject("Limb", &root);
            o.transform().SetLocalPosition({float(l % 3) * 0.3f - 0.3f, 0.3f + float(l) * 0.15f, 0});
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = l == 0 ? MeshKind::Sphere : MeshKind::Capsule;
            r.meshSize = {0.25f, 0.5f, 0.25f};
            r.SetSharedMaterial(limb);
        }
    }
}

void BM_RenderCrowdFrame(benchmark::State& state) {
    engine::GameWindow window;
    if (!OpenWindow(window, state)) return;
    engine::World world;
    MakeCrowd(world, window.DrawableSize());
    TimeFrames(window, world, state);
}
BENCHMARK(BM_RenderCrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_DrawListLevel(benchmark::State& state) { RenderLevel(state, "", false, 30, true); }
BENCHMARK(BM_DrawListLevel)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_DrawListBattle(benchmark::State& state) { RenderLevel(state, BattleSettings(), true, 240, true); }
BENCHMARK(BM_DrawListBattle)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_DrawListCrowd(benchmark::State& state) {
    engine::World world;
    MakeCrowd(world, {540, 960});
    TimeDrawList(world, state);
}
BENCHMARK(BM_DrawListCrowd)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
