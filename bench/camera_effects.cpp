// The presentation's steady costs: a camera brain framing a battle-sized weighted group with
// shakes coming in, and pooled effects played back to back from the content's templates.
// Heap allocations are counted through the global operator new.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/presentation/Presentation.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"
#include "CountedAllocations.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

void Report(benchmark::State& state, long long allocs) {
    state.counters["allocs_per_step"] = double(allocs) / double(state.iterations());
}

// 135 fighters in the group (55 at weight 1, 80 at 0.8), walking; the framing camera live with
// damping, four other cameras enabled behind it; a death's shake every tenth frame.
void BM_CameraRigFramingABattle(benchmark::State& state) {
    World world;
    SceneObject& main = world.CreateObject("Main Camera");
    main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>();
    brain.defaultBlend = {BlendStyle::EaseIn, 1.0f, {}};
    auto& group = world.CreateObject("Group").AddComponent<TargetGroup>();
    auto& impulse = world.CreateObject("Impulse").AddComponent<ImpulseSource>();
    std::vector<Transform*> fighters;
    for (int i = 0; i < 135; ++i) {
        SceneObject& f = world.CreateObject("Fighter " + std::to_string(i));
        f.transform().SetPosition({float(i % 15) - 7, 0, float(i / 15) * 1.5f});
        group.AddMember(f.transform(), i < 55 ? 1.0f : 0.8f, 0);
        fighters.push_back(&f.transform());
    }
    for (int i = 0; i < 5; ++i) {
        SceneObject& o = world.CreateObject("Cam " + std::to_string(i));
        o.transform().SetPosition({0, 15, -8});
        o.transform().LookAt({0, 0, 8});
        auto& cam = o.AddComponent<VirtualCamera>();
        cam.priority = i == 4 ? 20 : 10;
        cam.body = VirtualCamera::Body::FrameGroup;
        cam.group = &group;
        cam.damping = 0.45f;
    }
    int frame = 0;
    auto step = [&] {
        for (Transform* t : fighters) t->SetPosition(t->Position() + Vector3(0, 0, 0.02f));
        if (++frame % 10 == 0) impulse.GenerateImpulse(0.2f);
        world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) step();  // warm-up: the shake list at its working size
    const long long before = gAllocs.load();
    for (auto _ : state) step();
    Report(state, gAllocs.load() - before);
}
BENCHMARK(BM_CameraRigFramingABattle);

// A medium puff and a soul taken from the pool every frame, each freeing itself when its
// particles end: the pool settles at the instances the overlap needs, then makes no more.
void BM_PooledEffectsBackToBack(benchmark::State& state) {
    World world;
    SceneObject& poolObject = world.CreateObject("ObjectPool");
    auto& pool = poolObject.AddComponent<game::ObjectPool>();
    content::AddPresentationPoolTemplates(pool.templates);
    // Recreated by the pool at its creation step: run it now.
    poolObject.SetActive(false);
    poolObject.SetActive(true);
    auto step = [&] {
        if (auto* puff = pool.GetFromPool<game::SmokePoofEffect>({0, 0, 2}, math::Identity(), nullptr))
            puff->Initialize(game::SmokePoofEffect::Size::Medium);
        if (auto* soul = pool.GetFromPool<game::SoulGenericDeath>()) soul->Initialize({1, 0, 3});
        world.Step(kDt);
    };
    for (int i = 0; i < 240; ++i) step();  // warm-up: enough instances for the overlap
    const size_t made = pool.Instances().size();
    const long long before = gAllocs.load();
    for (auto _ : state) step();
    Report(state, gAllocs.load() - before);
    state.counters["instances_made_while_timed"] = double(pool.Instances().size() - made);
    state.counters["instances"] = double(pool.Instances().size());
}
BENCHMARK(BM_PooledEffectsBackToBack);

}  // namespace

BENCHMARK_MAIN();
