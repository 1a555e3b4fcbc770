// The battle's animation load: 135 fighters (the rig's 13 bones each, the fighter controller)
// spread over idle, run and the four attack loops, hammers raising their blow event, and every
// second a tenth of them switching weapon the way the fighter logic does (run, then attack).
// One iteration is one whole World::Step(1/60) after a warm-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "content/battle/FighterAnimation.h"
#include "content/battle/FighterRig.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"

namespace {

class Blows : public engine::Component {
public:
    long long count = 0;
    void OnAnimationEvent(const std::string& name) override {
        if (name == "OnHammerDown") ++count;
    }
};

const char* const kAttacks[] = {"fightAttack", "swordAttack", "shoot", "hummerAttack"};

struct Battle {
    engine::World world;
    std::vector<engine::Animator*> anims;
    std::vector<Blows*> blows;
    long long frame = 0;

    explicit Battle(int fighters) {
        for (int i = 0; i < fighters; ++i) {
            engine::SceneObject& root = world.CreateObject("Fighter " + std::to_string(i));
            root.transform().SetPosition({float(i % 15), 0, float(i / 15)});
            content::BuildFighterSkeleton(root, 1.0f);
            auto& anim = root.AddComponent<engine::Animator>();
            blows.push_back(&root.AddComponent<Blows>());
            anim.SetController(content::MakeFighterController());
            anim.SetFloat("attackAnimSpeed", 1.0f + 0.1f * float(i % 5));
            // One in six idles, one in six runs, the rest fight.
            if (i % 6 == 1) anim.SetTrigger("run");
            else if (i % 6 > 1) anim.SetTrigger(kAttacks[i % 4]);
            anims.push_back(&anim);
        }
    }

    void Step() {
        // Every second, a tenth of the fighters take up the next weapon.
        if (frame % 60 == 0) {
            const size_t second = size_t(frame / 60);
            for (size_t i = second % 10; i < anims.size(); i += 10) {
                if (i % 6 < 2) continue;
                anims[i]->SetTrigger("run");
                anims[i]->SetTrigger(kAttacks[(i + second / 10 + 1) % 4]);
            }
        }
        world.Step(1.0f / 60.0f);
        ++frame;
    }
};

void BM_FighterAnimation(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    // Warm-up: every fighter through several weapon changes, so trigger and event storage exist.
    for (int i = 0; i < 60 * 12; ++i) battle.Step();
    long long blowsBefore = 0;
    for (auto* b : battle.blows) blowsBefore += b->count;
    const long long allocsBefore = gAllocs.load();
    for (auto _ : state) battle.Step();
    const long long allocs = gAllocs.load() - allocsBefore;
    long long blows = -blowsBefore;
    for (auto* b : battle.blows) blows += b->count;
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    state.counters["blows_per_frame"] = double(blows) / double(state.iterations());
    state.counters["per_fighter"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FighterAnimation)->Arg(135)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
