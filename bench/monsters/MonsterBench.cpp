// One game frame in a full room: 50 snails walking their floors (gravity, ledge, wall and
// ground queries, the wrap) and 500 bullets in flight (room and contact tests), refilled from
// the pool as they leave; with and without drawing the frame offscreen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchStage.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/map/MapLibrary.h"
#include "game/stage/MapManager.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/Monster_Snail.h"

namespace hamroll {
namespace {

constexpr int kMonsters = 50;
constexpr int kBullets = 500;

// Eight floors across the room, each with a gap, and the snails spread over them.
MapData FullRoom() {
    MapData map;
    for (int floor = 0; floor < 8; ++floor)
        for (int x = 0; x < MapData::RoomWidth; ++x) {
            if (x == (floor * 5) % MapData::RoomWidth) continue;
            WorldTile tile;
            tile.LocalPlace = {x, floor * 4, 0};
            tile.TileName = "W1_Ground";
            tile.TileLayerIndex = 1;
            map.tiles.push_back(tile);
        }
    for (int i = 0; i < kMonsters; ++i) {
        ObjectInfo snail;
        snail.name = "Snail";
        snail.flag = i % 2 ? "Monster_Snail!1.5" : "Monster_Snail!-2";
        snail.position = {0.5f + (i * 5) % 17, (i % 8) * 4 + 1.5f};
        map.Objects.push_back(snail);
    }
    return map;
}

// Keeps kBullets in flight: every free slot is fired again, in a fan of directions.
void Refill(BulletPool& pool, int& shot) {
    for (int live = pool.ActiveCount(); live < kBullets; ++live, ++shot)
        pool.Fire(BulletLibrary::BulletType::CIRCLE_PASS, 3.0f + shot % 4, static_cast<float>(shot * 37 % 360),
                  {0.5f + shot % 17, 0.5f + (shot * 7) % 31, 0});
}

void RunFrames(benchmark::State& state, bool draw) {
    if (draw) {
        WindowOptions options;
        options.headless = true;
        if (!Window::Open(options)) {
            state.SkipWithError("no offscreen window");
            return;
        }
    }
    bench::ResetGame();
    Camera::CreateMain();
    MapLibrary library;
    MapManager* map = bench::StageBuilder(library);
    map->LoadMapData(FullRoom());
    auto* pool = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    int shot = 0;
    for (int i = 0; i < 10; ++i) {  // settle the snails, grow the pool, make the rasters
        Refill(*pool, shot);
        Runtime::Step();
        if (draw) RenderSystem::DrawFrame();
    }
    for (auto _ : state) {
        Refill(*pool, shot);
        Runtime::Step();
        if (draw) RenderSystem::DrawFrame();
    }
    int monsters = 0;
    for (Monster_Snail* s : GameObject::FindObjectsOfType<Monster_Snail>()) monsters += s->gameObject().activeSelf();
    state.counters["monsters"] = monsters;
    state.counters["bullets"] = pool->ActiveCount();
    state.counters["pool"] = pool->Count();
    state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
    Runtime::Reset();
    if (draw) Window::Close();
}

void BM_Frame_50MonstersAnd500Bullets(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameDrawn_50MonstersAnd500Bullets(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_Frame_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawn_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);


// The drawing alone, of one full frame held still, next to SDL copying the same quads itself.
enum class DrawOnly { Renderer, BareCopies };
void RunDraws(benchmark::State& state, DrawOnly how) {
    WindowOptions options;
    options.headless = true;
    if (!Window::Open(options)) {
        state.SkipWithError("no offscreen window");
        return;
    }
    bench::ResetGame();
    Camera::CreateMain();
    MapLibrary library;
    MapManager* map = bench::StageBuilder(library);
    map->LoadMapData(FullRoom());
    auto* pool = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    int shot = 0;
    for (int i = 0; i < 10; ++i) {
        Refill(*pool, shot);
        Runtime::Step();
    }
    Refill(*pool, shot);
    RenderSystem::DrawFrame();
    std::vector<RenderSystem::DrawnQuad> quads;
    RenderSystem::RecordDraws(&quads);
    RenderSystem::DrawFrame();
    RenderSystem::RecordDraws(nullptr);
    SDL_Renderer* r = Window::sdlRenderer();
    for (auto _ : state) {
        if (how == DrawOnly::Renderer) {
            RenderSystem::DrawFrame();
        } else {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (const auto& q : quads) {
                SDL_SetTextureColorMod(q.texture, q.tint.r, q.tint.g, q.tint.b);
                SDL_SetTextureAlphaMod(q.texture, q.tint.a);
                if (q.angle == 0 && q.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, q.texture, nullptr, &q.dst);
                else SDL_RenderCopyExF(r, q.texture, nullptr, &q.dst, q.angle, nullptr, q.flip);
            }
        }
        SDL_RenderFlush(r);
    }
    int rotated = 0;
    for (const auto& q : quads) rotated += q.angle != 0;
    state.counters["copies"] = static_cast<double>(quads.size());
    state.counters["rotated"] = rotated;
    Runtime::Reset();
    Window::Close();
}
void BM_Draw_50MonstersAnd500Bullets(benchmark::State& state) { RunDraws(state, DrawOnly::Renderer); }
void BM_Draw_50MonstersAnd500Bullets_Floor_BareCopies(benchmark::State& state) { RunDraws(state, DrawOnly::BareCopies); }
BENCHMARK(BM_Draw_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_50MonstersAnd500Bullets_Floor_BareCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
