// One game step (no drawing) and one step with its frame drawn (540 x 960) in a boss fight in
// progress: the arenas of world 2 (the frog's crosses and columns), world 5 (the yeti's icicles)
// and world 9 (the bat's fans and sweeps, the most bullets at once), started through the game's
// own start-up path, past the opening and into the attack loop. The ball cannot be hurt, so the
// fight runs on as long as the measurement does; `bullets` is the average in flight per frame.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/GameCtrl.h"
#include "game/monsters/BulletPool.h"
#include "game/player/Player.h"

namespace hamroll {
namespace {

// The arena of `world`, past its opening and 20 s into the fight, with a ball nothing hurts.
class Fight : public bench::StartedGame {
public:
    explicit Fight(int world) : StartedGame(world, 4, 540, 960) {
        for (int i = 0; i < 900 && Ready() && BossBattleManager::Current()->IsOpening(); ++i) Runtime::Step();
        if (!Ready()) return;
        GameCtrl::Current()->GetPlayer()->SetInvincible(true);
        for (int i = 0; i < 20 * 60; ++i) Runtime::Step();  // the grace and the first attacks
    }
    bool Ready() const {
        return ready() && BossBattleManager::Current() && GameCtrl::Current()->GetPlayer() &&
               GameCtrl::Current()->GetBulletPool();
    }
};

void Measure(benchmark::State& state, bool draw) {
    Fight fight(static_cast<int>(state.range(0)));
    if (!fight.Ready()) {
        state.SkipWithError("the arena was not built");
        return;
    }
    BulletPool* pool = GameCtrl::Current()->GetBulletPool();
    double bullets = 0;
    for (auto _ : state) {
        Runtime::Step();
        if (draw) {
            RenderSystem::DrawFrame();
            SDL_RenderFlush(Window::sdlRenderer());
        }
        bullets += pool->ActiveCount();
    }
    state.counters["bullets"] = benchmark::Counter(bullets, benchmark::Counter::kAvgIterations);
}

void BM_BossFightStep(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_BossFightStep)->ArgName("world")->Arg(2)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_BossFightFrame(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_BossFightFrame)->ArgName("world")->Arg(2)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
