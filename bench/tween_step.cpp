// The tween phase with 1,000 running tweens (value, scale, fade and rotation shake), and the
// same while one tween is killed and another made every step. Heap allocations are counted
// through the global operator new.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "CountedAllocations.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kLong = 1e6f;  // seconds: nothing completes while the benchmark runs

class Counter : public Component {
public:
    float value = 0;
    TweenHandle Start() {
        return Tween::To<float>(*this, [this] { return value; }, [this](float v) { value = v; }, 100, kLong)
            .SetEase(Ease::OutCubic);
    }
};

struct Scene {
    World world;
    std::vector<Counter*> counters;

    explicit Scene(int count) {
        for (int i = 0; i < count / 4; ++i) {
            SceneObject& o = world.CreateObject("t" + std::to_string(i));
            Counter& c = o.AddComponent<Counter>();
            Image& image = o.AddComponent<Image>();
            o.AddComponent<RectTransform>();
            counters.push_back(&c);
            c.Start();
            Tween::Scale(o.transform(), Vector3(2), kLong);
            Tween::Fade(image, 0, kLong).SetEase(Ease::InOutSine);
            // The card's refusal shake, restarted whenever it ends.
            TweenHandle shake = Tween::ShakeRotation(o.transform(), 0.5f, Vector3(0, 0, 20), 50, 150, true);
            shake.SetAutoKill(false).OnComplete([shake]() mutable { shake.Restart(); });
        }
        for (int i = 0; i < 20; ++i) world.Tweens().Step(kDt);  // warm-up
    }
};

void Report(benchmark::State& state, long long allocs, const Scene& s) {
    state.counters["allocs_per_step"] = double(allocs) / double(state.iterations());
    state.counters["tweens"] = double(const_cast<Scene&>(s).world.Tweens().ActiveCount());
}

void BM_TweenStep(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    const long long before = gAllocs.load();
    for (auto _ : state) s.world.Tweens().Step(kDt);
    Report(state, gAllocs.load() - before, s);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenStepWithChurn(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    size_t next = 0;
    auto churn = [&] {
        Counter& c = *s.counters[next++ % s.counters.size()];
        Tween::KillAll(c);
        c.Start();
        s.world.Tweens().Step(kDt);
    };
    for (int i = 0; i < 20; ++i) churn();  // the pool's free lists reach their size
    const long long before = gAllocs.load();
    for (auto _ : state) churn();
    Report(state, gAllocs.load() - before, s);
}
BENCHMARK(BM_TweenStepWithChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
