// A board drag on the real level scene with a full board: every cell of the dragged kind
// recomputes its hint each frame and the held piece follows the finger.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchLevel.h"
#include "CountedAllocations.h"
#include "content/GameAssets.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"

namespace {

struct DragScene {
    engine::World world;
    std::shared_ptr<game::Deps> deps;
    std::vector<game::CellController*> cells;
    game::BaseMergeable* held = nullptr;
    engine::Vector2 a, b;

    DragScene() {
        bench::BootLevel(world, "mb-bench-board");
        deps = content::RunDeps();
        world.Step(1.0f / 60.0f);
        world.Step(1.0f / 60.0f);
        // Fill both fields with a mix of types and levels, so every hint kind occurs.
        for (auto& [kind, field] : deps->fields) {
            int i = 0;
            for (auto& c : field->cells) {
                int sub = kind == game::MergeableType::unit ? (i % 2 ? 0 : 3) : i % 3;
                deps->portal->GetNewObject(i % 3, c.get(), sub, false);
                cells.push_back(c.get());
                ++i;
            }
        }
        auto* cam = world.MainCamera();
        auto screen = [&](const char* path) {
            engine::Vector3 s = cam->WorldToScreenPoint(world.Find(path)->transform().Position());
            return engine::Vector2(s.x, s.y);
        };
        a = screen("Level/UnitField/Cell 0");
        b = screen("Level/UnitField/Cell 8");
        world.pointer().Down(a);
        world.Step(1.0f / 60.0f);
        held = deps->takenObject.get();
    }
};

// One whole frame of the drag: the pointer ray, every cell's hint and the piece's glide, and
// everything else the scene steps, the unit pieces' fighters (Active ragdolls) among it.
void BM_BoardDragFrame(benchmark::State& state) {
    DragScene s;
    if (!s.held) {
        state.SkipWithError("no piece taken");
        return;
    }
    int i = 0;
    auto frame = [&] {
        float t = float(i++ % 60) / 60.0f;
        s.world.pointer().Move(s.a + (s.b - s.a) * t);
        s.world.Step(1.0f / 60.0f);
    };
    for (int k = 0; k < 60; ++k) frame();  // one sweep first: the frame's lists reach their size
    const long long before = gAllocs.load();
    {
        AllocationTrace trace;
        for (auto _ : state) frame();
    }
    const long long allocs = gAllocs.load() - before;
    std::vector<engine::Ragdoll*> ragdolls;
    for (engine::SceneObject* root : s.world.Roots()) root->GetComponentsInChildren(ragdolls);
    int active = 0;
    for (const engine::Ragdoll* r : ragdolls) active += r->Mode() == engine::RagdollMode::Active;
    state.counters["active_ragdolls"] = double(active);
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_BoardDragFrame)->Unit(benchmark::kMicrosecond);

// The board's own share: the per-frame steps of all 15 cells and the dragged piece.
void BM_BoardDragHints(benchmark::State& state) {
    DragScene s;
    if (!s.held) {
        state.SkipWithError("no piece taken");
        return;
    }
    s.world.pointer().Move(s.b);
    s.world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        for (auto* c : s.cells) c->OnFrame();
        s.held->OnFrame();
    }
}
BENCHMARK(BM_BoardDragHints)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
