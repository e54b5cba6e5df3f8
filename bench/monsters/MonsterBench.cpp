// One game frame in a full room: 50 snails walking their floors (gravity, ledge, wall and
// ground queries, the wrap) and 500 bullets in flight (room and contact tests), refilled from
// the pool as they leave; with and without drawing the frame offscreen.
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

// The full room with its snails and the bullet pool, the snails settled, the pool grown and
// the rasters made; false (the benchmark skipped) when a window is wanted and none opens.
bool SetUp(benchmark::State& state, bool window, MapLibrary& library, BulletPool*& pool, int& shot) {
    if (window) {
        WindowOptions options;
        options.headless = true;
        if (!Window::Open(options)) {
            state.SkipWithError("no offscreen window");
            return false;
        }
    }
    bench::ResetGame();
    Camera::CreateMain();
    MapManager* map = bench::StageBuilder(library);
    map->LoadMapData(FullRoom());
    pool = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    for (int i = 0; i < 10; ++i) {
        Refill(*pool, shot);
        Runtime::Step();
        if (window) RenderSystem::DrawFrame();
    }
    return true;
}

void TearDown(bool window) {
    Runtime::Reset();
    if (window) Window::Close();
}

void RunFrames(benchmark::State& state, bool draw) {
    MapLibrary library;
    BulletPool* pool = nullptr;
    int shot = 0;
    if (!SetUp(state, draw, library, pool, shot)) return;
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
    TearDown(draw);
}

void BM_Frame_50MonstersAnd500Bullets(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameDrawn_50MonstersAnd500Bullets(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_Frame_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawn_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);

// The drawing alone, of one full frame held still, next to SDL copying the same quads itself.
void RunDraws(benchmark::State& state, bool bare) {
    MapLibrary library;
    BulletPool* pool = nullptr;
    int shot = 0;
    if (!SetUp(state, true, library, pool, shot)) return;
    Refill(*pool, shot);
    std::vector<RenderSystem::DrawnQuad> quads;
    RenderSystem::RecordDraws(&quads);
    RenderSystem::DrawFrame();
    RenderSystem::RecordDraws(nullptr);
    SDL_Renderer* r = Window::sdlRenderer();
    for (auto _ : state) {
        if (bare) {
            bench::CopyQuads(r, quads);
        } else {
            RenderSystem::DrawFrame();
            SDL_RenderFlush(r);
        }
    }
    int rotated = 0;
    for (const auto& q : quads) rotated += q.angle != 0;
    state.counters["copies"] = static_cast<double>(quads.size());
    state.counters["rotated"] = rotated;
    TearDown(true);
}
void BM_Draw_50MonstersAnd500Bullets(benchmark::State& state) { RunDraws(state, false); }
void BM_Draw_50MonstersAnd500Bullets_Floor_BareCopies(benchmark::State& state) { RunDraws(state, true); }
BENCHMARK(BM_Draw_50MonstersAnd500Bullets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_50MonstersAnd500Bullets_Floor_BareCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
