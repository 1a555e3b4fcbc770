// The player formation at its largest: 55 fighters in the triangle. A player death lays all
// slots out anew inside the killing frame (55 x 55 distance tests at most), and every 60th
// frame the march counts the engaged fighters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/battle/LevelController.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/PlayerFormation.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"

namespace {

struct FormationScene {
    engine::World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    game::PlayerFormation* formation = nullptr;
    std::vector<game::PlayerFighter*> fighters;

    FormationScene() {
        deps->settings = std::make_shared<game::GameSettings>();
        auto& level = world.CreateObject("Level").AddComponent<game::LevelController>();
        engine::SceneObject& portal = world.CreateObject("EnemyPortal");
        portal.transform().SetPosition({0, 0, 1000});
        level.enemyPortal = &portal.transform();
        deps->level = &level;
        engine::SceneObject& fo = world.CreateObject("PlayerFormation");
        {
            engine::World::Batch batch(world);
            formation = &fo.AddComponent<game::PlayerFormation>();
            formation->deps = deps;
        }
        // Scattered as a merged board's groups land: rows of the unit field, four a cell.
        for (int i = 0; i < 55; ++i) {
            engine::SceneObject& o = world.CreateObject("Player");
            o.transform().SetPosition({float(i % 7) * 0.7f - 2, 0, float(i / 7) * 0.6f - 3});
            fighters.push_back(&o.AddComponent<game::PlayerFighter>());
            formation->AddToFormation(fighters.back());
        }
        // A few engaged, as in a fight under way.
        for (int i = 0; i < 8; ++i) fighters[i]->SetTarget(fighters[54 - i]);
        formation->UpdateFormation();  // warm-up: the slot list reaches its size
    }
};

void BM_FormationRelayout55(benchmark::State& state) {
    FormationScene s;
    const long long before = gAllocs.load();
    for (auto _ : state) {
        s.formation->UpdateFormation();
        benchmark::DoNotOptimize(s.fighters[54]->formationLocalPos);
    }
    state.counters["allocs/iter"] = double(gAllocs.load() - before) / double(state.iterations());
}
BENCHMARK(BM_FormationRelayout55);

// The march step on a frame that counts the engaged fighters (frame time 0: the root stays).
void BM_FormationMarchCheckFrame(benchmark::State& state) {
    FormationScene s;
    s.world.time().frameCount = 60;
    const long long before = gAllocs.load();
    for (auto _ : state) {
        s.formation->OnFrame();
        benchmark::DoNotOptimize(s.formation->move());
    }
    state.counters["allocs/iter"] = double(gAllocs.load() - before) / double(state.iterations());
}
BENCHMARK(BM_FormationMarchCheckFrame);

}  // namespace

BENCHMARK_MAIN();
