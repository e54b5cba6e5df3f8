// One game step (no drawing) and one step with its frame drawn (540 x 960) in a boss fight in progress: the
// arenas of world 2 (the frog's crosses and columns), world 5 (the yeti's icicles) and world 9
// (the bat's fans and sweeps, the most bullets at once), started through the game's own start-up
// path, past the opening and into the attack loop. The ball cannot be hurt, so the fight runs on
// as long as the measurement does; `bullets` is the average in flight per measured frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/boss/BossBattleManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameStartup.h"
#include "game/monsters/BulletPool.h"
#include "game/player/Player.h"
#include "game/stage/GameScene.h"
#include "game/stage/MapManager.h"

namespace hamroll {
namespace {

namespace fs = std::filesystem;

class Fight {
public:
    explicit Fight(int world) {
        const char* assets = std::getenv("HAMROLL_ASSETS");
        Resources::SetRoot(assets && *assets ? assets : "assets");
        data_ = fs::temp_directory_path() / ("hamroll-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(data_);
        Application::SetHeadless(true);
        Application::SetPersistentDataPath(data_);
        Random::Seed(1);
        RenderSystem::RegisterComponents();
        Animator::RegisterComponent();
        WindowOptions window;
        window.headless = true;
        window.width = 540;
        window.height = 960;
        Window::Open(window);
        AudioDevice::Open(true);
        Input::Install();
        Runtime::Reset();
        RenderSystem::SetDrawEnabled(false);
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        GameScene::RegisterScenes(GameScene::StartChoice{world, 4});
        SceneManager::LoadScene(GameStartup::SceneName);
        for (int i = 0; i < 600 && !Ready(); ++i) Runtime::Step();
        for (int i = 0; i < 900 && Ready() && BossBattleManager::Current()->IsOpening(); ++i) Runtime::Step();
        if (!Ready()) return;
        GameCtrl::Current()->GetPlayer()->SetInvincible(true);
        for (int i = 0; i < 20 * 60; ++i) Runtime::Step();  // the grace and the first attacks
    }
    ~Fight() {
        Runtime::Reset();
        AudioDevice::Close();
        Window::Close();
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
    static bool Ready() {
        GameCtrl* ctrl = GameCtrl::Current();
        return ctrl && ctrl->GetMapManager() && ctrl->GetMapManager()->IsMapReady() && BossBattleManager::Current() &&
               ctrl->GetPlayer() && ctrl->GetBulletPool();
    }

private:
    fs::path data_;
};

void Measure(benchmark::State& state, bool draw) {
    Fight fight(static_cast<int>(state.range(0)));
    if (!Fight::Ready()) {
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
