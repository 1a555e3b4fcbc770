// Whole frames of a battle on the real level scene (content, physics, ragdolls, fighters,
// weapons, tracers, animation, formation, cameras), headless:
// - BM_BattleCeiling: 55 player fighters against 80 enemies, every one armed;
// - BM_BattleLargest: the largest battle the content makes, a full unit field of top-level
//   pieces (9 x 4 fighters) against the level table's largest enemy count, every one armed;
// - BM_WholeLevel0: a first level from its first frame to the result, three bought level-0
//   units, as a multiple of real time (booting and tearing down the scene left out);
// - BM_ShippedLevelFight: every level of the shipped level table fought by a full unit field
//   of top-level pieces, counting the heap allocations from the first frame after fight
//   begin up to the frame that decides the result (that frame on its own).
// The battles time single World::Step(1/60) calls once the fight is under way (most fighters
// paired) and report the median and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "content/Boot.h"
#include "content/GameAssets.h"
#include "content/battle/Balance.h"
#include "content/battle/Fighters.h"
#include "engine/DataDir.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/LevelController.h"
#include "game/battle/PlayerFighter.h"
#include "game/board/PlayButton.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/GameManager.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/MergeList.h"
#include "game/core/StaticSettings.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A data folder of its own holding a save of unit pieces {subType, level} in cells 0, 1, ...
std::string DataFolder(int level, const std::vector<std::pair<int, int>>& units) {
    char tmpl[] = "/tmp/mb-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string rows;
    for (size_t i = 0; i < units.size(); ++i)
        rows += std::string(i ? "," : "") + "{\"type\": 1, \"subType\": " + std::to_string(units[i].first) +
                ", \"level\": " + std::to_string(units[i].second) + ", \"cell\": " + std::to_string(i) +
                ", \"saved\": true}";
    std::ofstream(dir + "/settings.json") << "{\"energy\": 0, \"priceLevel\": 0, \"level\": " << level
                                          << ", \"fieldData\": [" << rows << "]}";
    return dir;
}

engine::TemplateRef WeaponPiece(const game::Deps& deps, game::WeaponType type, int level) {
    for (const auto& chain : deps.mergeData)
        if (!chain->IsUnit() && chain->GetSubType() == static_cast<int>(type)) return chain->mergeLevels[level];
    return nullptr;
}

struct Battle {
    engine::World world;
    std::shared_ptr<game::Deps> deps;
    std::string dir;
    std::vector<game::PlayerFighter*> extra;
    std::shared_ptr<game::FighterList> extraGroup = std::make_shared<game::FighterList>();

    // `enemies` above 0 replaces the level table's count; `extraPlayers` more player
    // fighters stand behind the unit field and join at fight begin; `armAll` hands every
    // fighter a top-level weapon at fight begin.
    Battle(int level, const std::vector<std::pair<int, int>>& units, int enemies, int extraPlayers, bool armAll) {
        engine::Random::Seed(5);
        dir = DataFolder(level, units);
        engine::DataDir::Override(dir);
        content::Boot(world);
        deps = content::RunDeps();
        if (enemies > 0) deps->energyData->SetCustomLevels({{enemies, 60}});
        for (int i = 0; i < extraPlayers; ++i) {
            engine::SceneObject& root = world.CreateObject("Extra " + std::to_string(i));
            root.SetActive(false);
            root.transform().SetPosition({-3.0f + 0.75f * float(i % 9), 0, -0.5f - 0.75f * float(i / 9)});
            auto& f = static_cast<game::PlayerFighter&>(content::BuildFighter(root, content::FighterKind::army, 0.9f));
            root.SetActive(true);
            extra.push_back(&f);
            extraGroup->push_back(&f);
        }
        deps->onFightBegin.Add(engine::HandlerId::Tagged(this, 1), [this] {
            fightBegun = true;
            for (auto* f : extra) f->Init(deps, extraGroup, content::UnitSettingsFor(game::UnitType::army));
            if (armInFrame) ArmOnce();
        });
        this->armAll = armAll;
    }
    // The first two frames, then start pressed.
    void Start() {
        world.Step(kFrame);
        world.Step(kFrame);
        world.Find("Level/StartButton")->GetComponent<game::PlayButton>()->OnPointerUp();
        // The level made ahead for its own enemies and board; the extra players join too.
        if (game::LevelController* level = deps->level.get())
            level->ReserveForBattle(level->BattleSize() + static_cast<int>(extra.size()));
    }
    ~Battle() {
        game::StaticSettings::state = game::GameState::merge;
        std::filesystem::remove_all(dir);
    }

    // Once fight begin has initialised the players: a bought (level-0) weapon for everyone
    // (with `armEnemies` false for the players only; the enemies keep their table's). With
    // `armInFrame` inside the fight-begin raise, as a card's weapon is made inside a frame
    // (the unit pieces' handlers, which initialise the players, came first); otherwise by
    // the caller after the frame.
    bool armAll = false, armEnemies = true, armInFrame = false;
    bool fightBegun = false;
    void ArmOnce() {
        if (!armAll || deps->players.empty()) return;
        armAll = false;
        const game::WeaponType kinds[] = {game::WeaponType::sword, game::WeaponType::hammer, game::WeaponType::rifle};
        int n = 0;
        for (auto* side : {&deps->players, &deps->enemies})
            for (auto& f : *side)
                if (side == &deps->players || armEnemies)
                    f->SetWeapon(game::WeaponMergeable::InstantiateWeapon(WeaponPiece(*deps, kinds[n++ % 3], 0), deps));
    }

    int Paired() const {
        int n = 0;
        for (auto& f : deps->players) n += f->target() != nullptr;
        return n;
    }
    bool Ended() const { return deps->gm && deps->gm->GameEnded(); }
};

// Steps to the point where `share` of the smaller side is paired (or 40 s of game time),
// then times single frames.
void RunBattle(benchmark::State& state, Battle& b, float share) {
    b.Start();
    for (int i = 0; i < 60 * 40; ++i) {
        const size_t smaller = std::min(b.deps->players.size(), b.deps->enemies.size());
        if (smaller > 0 && b.Paired() >= int(share * float(smaller)) && i > 60 * 3) break;
        b.world.Step(kFrame);
        b.ArmOnce();
    }
    state.counters["players_at_start"] = double(b.deps->players.size());
    state.counters["enemies_at_start"] = double(b.deps->enemies.size());
    state.counters["paired_at_start"] = double(b.Paired());
    std::vector<double> ms, cpu;
    ms.reserve(size_t(state.max_iterations));
    cpu.reserve(size_t(state.max_iterations));
    const long long allocsBefore = gAllocs.load();
    AllocationTrace trace;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        b.world.Step(kFrame);
        cpu.push_back(ThreadCpuMs() - c0);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["allocs_per_frame"] = double(gAllocs.load() - allocsBefore) / double(state.iterations());
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    // CPU time of this thread: what the frame costs, less what other work on the machine takes.
    state.counters["cpu_min_ms"] = cpu.front();
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["players_at_end"] = double(b.deps->players.size());
    state.counters["enemies_at_end"] = double(b.deps->enemies.size());
    state.counters["ended"] = b.Ended() ? 1 : 0;
}

void BM_BattleCeiling(benchmark::State& state) {
    // 9 level-3 pieces (36 fighters) and 19 more: 55 against 80.
    Battle b(0, std::vector<std::pair<int, int>>(9, {0, 3}), 80, 19, true);
    RunBattle(state, b, 0.6f);
}
BENCHMARK(BM_BattleCeiling)->Iterations(240)->Unit(benchmark::kMillisecond);

void BM_BattleLargest(benchmark::State& state) {
    // A full field of top-level pieces against the table's largest count (its last row).
    int most = 0;
    {
        auto assets = content::MakeGameAssets();
        for (const auto& row : assets->energyData->CustomLevels()) most = std::max(most, int(row.enemyAmount));
    }
    std::vector<std::pair<int, int>> units;
    const int kinds[] = {0, 1, 3, 4};
    for (int i = 0; i < 9; ++i) units.push_back({kinds[i % 4], 3});
    Battle b(0, units, most, 0, true);
    RunBattle(state, b, 0.6f);
}
BENCHMARK(BM_BattleLargest)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_WholeLevel0(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, cpuMs = 0;
    for (auto _ : state) {
        // From the level scene's first frame to the result; booting and tearing the scene
        // down are left out.
        Battle b(0, {{0, 0}, {1, 0}, {3, 0}}, 0, 0, false);
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        b.Start();
        long long frames = 2;
        while (!b.Ended() && frames < 60 * 120) {
            b.world.Step(kFrame);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuMs += ThreadCpuMs() - c0;
        gameSeconds += double(frames) * kFrame;
        state.counters["won"] = b.deps->gm->LevelWon() ? 1 : 0;
    }
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
    // The same by this thread's CPU time, which other work on a shared machine moves less.
    state.counters["times_real_time_cpu"] = gameSeconds / (cpuMs * 1e-3);
}
BENCHMARK(BM_WholeLevel0)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ShippedLevelFight(benchmark::State& state) {
    const int level = int(state.range(0));
    std::vector<std::pair<int, int>> units;
    const int kinds[] = {0, 1, 3, 4};
    for (int i = 0; i < 9; ++i) units.push_back({kinds[i % 4], 3});
    for (auto _ : state) {
        Battle b(level, units, 0, 0, true);
        b.armEnemies = false;
        b.armInFrame = true;
        b.Start();
        long long beginAllocs = 0;  // of the frame that raises fight begin (and arms)
        for (int i = 0; i < 60 * 10 && !b.fightBegun; ++i) {
            const long long at = gAllocs.load();
            b.world.Step(kFrame);
            beginAllocs = gAllocs.load() - at;
        }
        // From the frame after fight begin up to the one that decides the result, which
        // (with the game-end dispatch: menus, camera, analytics) is counted on its own.
        long long frames = 0, framesWithAllocs = 0, allocs = 0, resultAllocs = 0;
        {
            AllocationTrace trace;
            while (!b.Ended() && frames < 60 * 120) {
                const long long at = gAllocs.load();
                b.world.Step(kFrame);
                const long long made = gAllocs.load() - at;
                if (b.Ended()) {
                    resultAllocs = made;
                    break;
                }
                ++frames;
                allocs += made;
                framesWithAllocs += made != 0;
            }
        }
        state.counters["enemies"] = double(b.deps->energyData->GetEnemyAmount());
        state.counters["fight_seconds"] = double(frames) * kFrame;
        state.counters["allocs_in_fight"] = double(allocs);
        state.counters["allocs_per_frame"] = double(allocs) / double(std::max(frames, 1LL));
        state.counters["frames_with_allocs"] = double(framesWithAllocs);
        state.counters["allocs_result_frame"] = double(resultAllocs);
        state.counters["allocs_fight_begin_frame"] = double(beginAllocs);
        state.counters["won"] = b.Ended() && b.deps->gm->LevelWon() ? 1 : 0;
    }
}
// Every row of the shipped level table (MakeGameAssets' energy data).
BENCHMARK(BM_ShippedLevelFight)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
