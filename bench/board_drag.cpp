// A board drag on the real level scene with a full board: every cell of the dragged kind
// recomputes its hint each frame and the held piece follows the finger.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchLevel.h"
#include "content/GameAssets.h"
#include "engine/Camera.h"
#include "engine/World.h"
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

// One whole frame of the drag: the pointer ray, every cell's hint and the piece's glide.
void BM_BoardDragFrame(benchmark::State& state) {
    DragScene s;
    if (!s.held) {
        state.SkipWithError("no piece taken");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        float t = float(i++ % 60) / 60.0f;
        s.world.pointer().Move(s.a + (s.b - s.a) * t);
        s.world.Step(1.0f / 60.0f);
    }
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
