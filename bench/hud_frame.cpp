// The HUD on the real level scene with both fields full: 15 star badges pinned over their
// pieces every frame, and the counted numbers while values keep coming (a fight energy push
// every 10 frames, a merge energy push every 15), as in a busy fight or a run of purchases.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "BenchLevel.h"
#include "content/GameAssets.h"
#include "engine/World.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/presentation/BattleHUDController.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"
#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerUnitStarsController.h"
#include "game/presentation/UIController.h"

namespace {

struct HudScene {
    engine::World world;
    std::shared_ptr<game::Deps> deps;
    std::vector<game::PlayerUnitStarsController*> badges;

    HudScene() {
        bench::BootLevel(world, "mb-bench-hud");
        deps = content::RunDeps();
        Step(2);
        for (auto& [kind, field] : deps->fields) {
            int i = 0;
            for (auto& c : field->cells) {
                deps->portal->GetNewObject(i % 4, c.get(), kind == game::MergeableType::unit ? 0 : i % 3, false);
                if (auto* b = c->mergeable()->Stars()) badges.push_back(b);
                ++i;
            }
        }
        Step(60);  // the counts the board's pieces pushed have ended
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    game::PlayerBattleEnergyUI& Fight() { return *deps->uiController->HUD->BattleHUD()->PlayerEnergy(); }
    game::PlayerMergeEnergyUIController& Merge() { return *deps->uiController->HUD->MergeHUD()->PlayerEnergy(); }
};

void Report(benchmark::State& state, long long allocs) {
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}

// A whole frame of the level with 15 badges following their pieces and the HUD at rest.
void BM_HudFrameAtRest(benchmark::State& state) {
    HudScene s;
    if (s.badges.size() != 15) {
        state.SkipWithError("the board did not fill");
        return;
    }
    const long long before = gAllocs.load();
    for (auto _ : state) s.Step(1);
    Report(state, gAllocs.load() - before);
}
BENCHMARK(BM_HudFrameAtRest)->Unit(benchmark::kMicrosecond);

// The same frame while both energy displays keep counting to new values.
void BM_HudFrameCounting(benchmark::State& state) {
    HudScene s;
    int frame = 0;
    // One round of pushes first, so the tween pool has grown to what the counts need.
    s.Fight().SetCurrentEnergy(3);
    s.Merge().SetCurrentEnergy(50);
    s.Step(40);
    const long long before = gAllocs.load();
    for (auto _ : state) {
        if (frame % 10 == 0) s.Fight().SetCurrentEnergy(frame / 10 % 11);
        if (frame % 15 == 0) s.Merge().SetCurrentEnergy(100 - frame / 15 % 90);
        ++frame;
        s.Step(1);
    }
    Report(state, gAllocs.load() - before);
}
BENCHMARK(BM_HudFrameCounting)->Unit(benchmark::kMicrosecond);

// The badges' own share: 15 projections and anchor writes.
void BM_HudBadgePins(benchmark::State& state) {
    HudScene s;
    const long long before = gAllocs.load();
    for (auto _ : state)
        for (auto* b : s.badges) b->OnAfterFrame();
    Report(state, gAllocs.load() - before);
}
BENCHMARK(BM_HudBadgePins)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
