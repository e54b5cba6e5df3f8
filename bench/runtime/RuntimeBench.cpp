// One runtime frame with 2,000 live objects, each running a component step and a timed sequence.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace hamroll {
namespace {

// The per-object load of the benchmark: one rotation write per frame from Update, and one sequence
// started from Start that outlives the whole run.
class Spinner : public Component {
    HAMROLL_COMPONENT(Spinner)
public:
    float angle = 0;
    int ticks = 0;
    void Start() override { StartSequence(Pulse()); }
    void Update() override { angle += 1.5f; transform().SetLocalRotation(Quaternion::AngleZ(angle)); }
    Sequence Pulse() {
        // The loop has no exit, so each object holds its sequence throughout; a round lasts 0.05
        // seconds plus one more frame.
        for (;;) {
            ++ticks;
            co_await WaitSeconds(0.05f);
            co_await WaitFrame();
        }
    }
};

void BM_RuntimeFrame2000(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = GameObject::Create("spinner");
        // Positions fill an 18 x 32 grid and then repeat: object 576 lands on (0, 0) again.
        o->transform().SetLocalPosition({static_cast<float>(i % 18), static_cast<float>(i / 18 % 32), 0});
        o->AddComponent<Spinner>();
    }
    Runtime::Steps(2);
    for (auto _ : state) Runtime::Step();
    // Counted before the Reset below clears the scene.
    state.counters["objects"] = static_cast<double>(Runtime::LiveObjectCount());
    state.counters["sequences"] = static_cast<double>(Runtime::RunningSequenceCount());
    Runtime::Reset();
}
BENCHMARK(BM_RuntimeFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
