// A battle's crowd: 135 kinematic capsule fighters, 55 on one layer and 80 on the other,
// their trigger capsules touching in pairs, and one physics step with contact reporting.
// Heap allocations are counted through the global operator new and Bullet's allocator.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "CountedAllocations.h"

namespace {
void* BulletAlloc(size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace {

using namespace engine;

class ContactCounter : public Component {
public:
    long long contacts = 0;
    void OnContactBegin(Collider&) override { ++contacts; }
    void OnContactStay(Collider&) override { ++contacts; }
    void OnContactEnd(Collider&) override { ++contacts; }
};

struct Crowd {
    World world;
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> homes;
    std::vector<ContactCounter*> counters;

    Crowd() {
        constexpr int kLeft = 55, kRight = 80;
        int made = 0;
        auto fighter = [&](int layer, Vector3 at) {
            SceneObject& o = world.CreateObject("fighter " + std::to_string(made++));
            o.SetLayer(layer);
            o.transform().SetPosition(at);
            auto& rb = o.AddComponent<Rigidbody>();
            rb.SetKinematic(true);
            auto& cap = o.AddComponent<CapsuleCollider>();
            cap.radius = 0.4f;
            cap.height = 1.8f;
            cap.center = {0, 0.9f, 0};
            cap.SetTrigger(true);
            counters.push_back(&o.AddComponent<ContactCounter>());
            bodies.push_back(&rb);
            homes.push_back(at);
        };
        // Pairs 0.7 apart (overlapping by 0.1), pairs 3 apart from each other.
        int pair = 0;
        auto spot = [&](float dx) { return Vector3((pair % 12) * 3.0f + dx, 0, (pair / 12) * 3.0f); };
        for (int i = 0; i < kLeft; ++i, ++pair) {
            fighter(8, spot(0));
            fighter(9, spot(0.7f));
        }
        for (int i = 0; i < kRight - kLeft; i += 2, ++pair) {
            fighter(9, spot(0));
            if (i + 1 < kRight - kLeft) fighter(9, spot(0.7f));
        }
    }

    void Step(bool move, int frame) {
        if (move) {
            // Each fighter sways a little, staying inside its pair's overlap.
            float s = 0.03f * ((frame & 1) ? 1.0f : -1.0f);
            for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->MovePosition(homes[i] + Vector3(0, 0, s));
        }
        world.physics().Simulate(0.02f);
        world.physics().DispatchContacts();
    }
};

void Run(benchmark::State& state, bool move) {
    static bool hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
    (void)hooked;
    const long long setupStart = gAllocs.load();
    Crowd crowd;
    int frame = 0;
    for (int i = 0; i < 20; ++i) crowd.Step(move, frame++);  // warm-up: pairs, pools, buffers
    state.counters["allocs_setup"] = double(gAllocs.load() - setupStart);  // shows the counting works
    long long contactsBefore = 0;
    for (auto* c : crowd.counters) contactsBefore += c->contacts;
    const long long allocsBefore = gAllocs.load();
    for (auto _ : state) crowd.Step(move, frame++);
    const long long allocs = gAllocs.load() - allocsBefore;
    long long contacts = -contactsBefore;
    for (auto* c : crowd.counters) contacts += c->contacts;
    state.counters["allocs_per_step"] = double(allocs) / double(state.iterations());
    state.counters["hooks_per_step"] = double(contacts) / double(state.iterations());
}

void BM_CrowdStill(benchmark::State& state) { Run(state, false); }
void BM_CrowdSwaying(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CrowdStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdSwaying)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
