// Drawing one frame offscreen (software renderer): a full 18 x 32 tile map under 100 moving,
// turning sprites, at the default window and at the 1080 x 1920 reference screen; and the
// draw-order sort on its own. Rasters are made in the warm-up frames, so the loop measures
// steady-state drawing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Window.h"
#include "engine/tilemap/Tilemap.h"

namespace hamroll {
namespace {

void UseAssets() {
    const char* dir = std::getenv("HAMROLL_ASSETS");
    Resources::SetRoot(dir && *dir ? dir : "assets");
}

void BuildScene(int sprites) {
    static Tile ground{"ground", "Sprites/Demo/ground", Color::White(), Tile::ColliderType::Grid};
    Camera::CreateMain();
    GameObject* go = GameObject::Create("Map");
    auto* map = go->AddComponent<Tilemap>();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 18; ++x) map->SetTile({x, y, 0}, &ground);
    go->AddComponent<TilemapRenderer>();
    const char* pictures[] = {"Sprites/Demo/ball", "Sprites/Demo/hamster", "Sprites/Demo/block", "Sprites/Demo/star"};
    for (int i = 0; i < sprites; ++i) {
        GameObject* s = GameObject::Create("Sprite");
        s->transform().SetPosition({0.5f + (i * 7) % 17, 0.5f + (i * 13) % 31, 0});
        s->transform().SetRotation(Quaternion::AngleZ(static_cast<float>(i * 37 % 360)));
        auto* r = s->AddComponent<SpriteRenderer>();
        r->SetSprite(pictures[i % 4]);
        r->SetSortingOrder(i % 3);
        r->SetFlipX(i % 2 == 0);
    }
}

void BM_DrawFrame_FullTileMapAnd100Sprites(benchmark::State& state) {
    UseAssets();
    WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.headless = true;
    if (!Window::Open(options)) { state.SkipWithError("no offscreen window"); return; }
    Runtime::Reset();
    BuildScene(100);
    RenderSystem::DrawFrame();
    RenderSystem::DrawFrame();
    // Draw calls are queued; the flush makes the renderer actually fill the pixels.
    for (auto _ : state) {
        RenderSystem::DrawFrame();
        SDL_RenderFlush(Window::sdlRenderer());
    }
    state.counters["draws"] = RenderSystem::lastDrawCount();
    Runtime::Reset();
    Window::Close();
}
BENCHMARK(BM_DrawFrame_FullTileMapAnd100Sprites)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_DrawOrderSort(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* s = GameObject::Create("Sprite");
        s->transform().SetPosition({0, 0, static_cast<float>(i % 5)});
        auto* r = s->AddComponent<SpriteRenderer>();
        r->SetSortingLayer(i % 2 ? "Object" : "Default");
        r->SetSortingOrder(i % 7);
    }
    for (auto _ : state) benchmark::DoNotOptimize(RenderQueue::Sorted());
    Runtime::Reset();
}
BENCHMARK(BM_DrawOrderSort)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
