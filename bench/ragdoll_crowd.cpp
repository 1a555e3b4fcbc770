// A battle's ragdolls: 135 fighters (11 limbs each) running the fighter controller's run clip
// under kinematic roots that walk forward over a ground slab, one whole World::Step per
// iteration (the fighters' roots moved, ragdoll and hand steps, physics, animation, poses).
// Cases: every ragdoll Active; every ragdoll Kinematic; every ragdoll Disabled; and the battle's cheaper mix: alive
// fighters kinematic but for the 10 just hit (Active), a third of all dead and lying.
// Heap allocations are counted through the global operator new and Bullet's allocator.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <vector>

#include "CountedAllocations.h"
#include "content/battle/FighterAnimation.h"
#include "content/battle/RagdollFighter.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace {

void* BulletAlloc(size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

using namespace engine;

enum class Mix { AllActive, AllKinematic, AllDisabled, BattleMix };

struct Battle {
    World world;
    std::vector<test_rig::RagdollFighter> fighters;
    std::vector<Vector3> starts;
    int frame = 0;

    explicit Battle(Mix mix) {
        SceneObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {60, 1, 60};
        for (int i = 0; i < 135; ++i) {
            const Vector3 at((float(i % 15) - 7) * 1.2f, 0, (float(i / 15) - 4) * 1.5f);
            fighters.push_back(test_rig::MakeRagdollFighter(world, at));
            starts.push_back(at);
            test_rig::RagdollFighter& f = fighters.back();
            auto& anim = f.root->AddComponent<Animator>();
            anim.SetController(content::MakeFighterController());
            anim.SetTrigger("run");
            anim.Advance(0.05f * float(i % 10));  // out of step with each other
            const bool hit = mix == Mix::BattleMix && i % 3 == 1 && i < 30;
            if (mix == Mix::AllDisabled) f.ragdoll->SetMode(RagdollMode::Disabled);
            else if (mix != Mix::AllActive && !hit) f.ragdoll->SetMode(RagdollMode::Kinematic);
        }
        for (int i = 0; i < 20; ++i) Step();  // warm-up: rest poses, pairs, pools
        if (mix == Mix::BattleMix)
            for (size_t i = 0; i < fighters.size(); i += 3) fighters[i].ragdoll->SetState(RagdollState::Dead);
        for (int i = 0; i < 300; ++i) Step();  // the dead have fallen and been left lying
    }

    void Step() {
        ++frame;
        // Walk on the spot's line: 2 m/s forward, back to the start every 4 s.
        const float z = 0.04f * float(frame % 200);
        for (size_t i = 0; i < fighters.size(); ++i)
            if (!fighters[i].ragdoll->IsDead()) fighters[i].rootBody->MovePosition(starts[i] + Vector3(0, 0, z));
        world.Step(0.02f);
    }
};

void Run(benchmark::State& state, Mix mix) {
    static bool hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
    (void)hooked;
    Battle battle(mix);
    const long long before = gAllocs.load();
    for (auto _ : state) battle.Step();
    state.counters["allocs_per_step"] = double(gAllocs.load() - before) / double(state.iterations());
}

void BM_RagdollsActive(benchmark::State& state) { Run(state, Mix::AllActive); }
void BM_RagdollsKinematic(benchmark::State& state) { Run(state, Mix::AllKinematic); }
void BM_RagdollsDisabled(benchmark::State& state) { Run(state, Mix::AllDisabled); }
void BM_RagdollsBattleMix(benchmark::State& state) { Run(state, Mix::BattleMix); }
BENCHMARK(BM_RagdollsActive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsKinematic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsDisabled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsBattleMix)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
