// The heaviest world-1 map (stage 1:2, first map: the ball, 28 one-way floors, sensors and the
// merged ground), started through the game's own start-up path and left alone. Each figure is
// printed next to its floor, measured in the same run:
//   step        one game step (no drawing): updates, queries, physics  vs  a bare Box2D world
//               with the same bodies; floors:300 adds 300 one-way floors to both
//   physics     the physics world's own step (catching up with the scene, stepping, writing
//               back, callbacks) against the same floor
//   frame WxH   one game frame drawn by the software renderer  vs  bare SDL copies of the
//               quads it stands for (every tile and sprite at its drawn size)
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/BenchGame.h"
#include "bench/BenchStage.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/core/GameCtrl.h"
#include "game/stage/GameScene.h"
#include "game/core/GameStartup.h"
#include "game/stage/MapManager.h"

namespace hamroll {
namespace {

// A window of the given size (0: no drawing) showing the first map of stage 1:2.
class Stage : public bench::StartedGame {
public:
    Stage(int width, int height) : StartedGame(1, 2, width, height) {
        // Let the ball land and settle.
        for (int i = 0; i < 120; ++i) Runtime::Step();
    }
};

void AddFloors(int count) {
    for (int i = 0; i < count; ++i)
        if (GameObject* floor = Templates::Instantiate("OneWayPlatform"))
            floor->transform().SetPosition({0.5f + static_cast<float>(i % 18), 0.5f + static_cast<float>(i / 18 % 32), 0});
    Runtime::Step();
}

void StepArgs(benchmark::internal::Benchmark* b) { b->ArgName("floors")->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond); }

void BM_StageStep(benchmark::State& state) {
    Stage stage(0, 0);
    if (!stage.ready()) { state.SkipWithError("the map was not built"); return; }
    AddFloors(static_cast<int>(state.range(0)));
    for (auto _ : state) Runtime::Step();
    state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
}
BENCHMARK(BM_StageStep)->Apply(StepArgs);

void BM_StagePhysicsStep(benchmark::State& state) {
    Stage stage(0, 0);
    if (!stage.ready()) { state.SkipWithError("the map was not built"); return; }
    AddFloors(static_cast<int>(state.range(0)));
    for (auto _ : state) PhysicsWorld::Get().PhysicsStep(1.0f / 60);
}
BENCHMARK(BM_StagePhysicsStep)->Apply(StepArgs);

void BM_StageStep_Floor_BareBox2D(benchmark::State& state) {
    Stage stage(0, 0);
    if (!stage.ready()) { state.SkipWithError("the map was not built"); return; }
    AddFloors(static_cast<int>(state.range(0)));
    std::unique_ptr<b2World> bare = PhysicsWorld::Get().BareCopy();
    for (auto _ : state) bare->Step(1.0f / 60, 8, 3);
    state.counters["bodies"] = bare->GetBodyCount();
}
BENCHMARK(BM_StageStep_Floor_BareBox2D)->Apply(StepArgs);

void FrameArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

void BM_StageFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!stage.ready()) { state.SkipWithError("the map was not built"); return; }
    RenderSystem::DrawFrame();
    for (auto _ : state) {
        RenderSystem::DrawFrame();
        SDL_RenderFlush(Window::sdlRenderer());
    }
    state.counters["draws"] = RenderSystem::lastDrawCount();
}
BENCHMARK(BM_StageFrame)->Apply(FrameArgs);

void BM_StageFrame_Floor_BareCopies(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!stage.ready()) { state.SkipWithError("the map was not built"); return; }
    std::vector<RenderSystem::DrawnQuad> quads;
    RenderSystem::DrawFrame();
    RenderSystem::RecordDraws(&quads);
    RenderSystem::DrawFrame();
    RenderSystem::RecordDraws(nullptr);
    SDL_Renderer* r = Window::sdlRenderer();
    for (auto _ : state) bench::CopyQuads(r, quads);
    state.counters["draws"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_StageFrame_Floor_BareCopies)->Apply(FrameArgs);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
