// The physics cost of one frame in a full room: an 18 x 32 tile border (one combined
// collider) and 30 dynamic bodies bouncing around inside it.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/tilemap/Tilemap.h"

namespace hamroll {
namespace {

const Tile kWall{"wall", "", Color::White(), Tile::ColliderType::Grid};

Tilemap* BuildRoom() {
    Runtime::Reset();
    Physics2D::SetGravity({0, -30});
    GameObject* layer = GameObject::Create("Main");
    auto* map = layer->AddComponent<Tilemap>();
    layer->AddComponent<TilemapCollider2D>();
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 32; ++y)
            if (x == 0 || x == 17 || y == 0 || y == 31) map->SetTile({x, y, 0}, &kWall);
    for (int i = 0; i < 30; ++i) {
        GameObject* o = GameObject::Create("body");
        o->transform().SetPosition({2.0f + static_cast<float>(i % 6) * 2.5f, 3.0f + static_cast<float>(i / 6) * 5.0f});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity({static_cast<float>(i % 7) - 3, static_cast<float>(i % 5)});
        Collider2D* c = nullptr;
        if (i % 2) c = o->AddComponent<CircleCollider2D>();
        else c = o->AddComponent<BoxCollider2D>();
        c->SetBounciness(0.9f);
        c->SetFriction(0.1f);
    }
    Runtime::Steps(2);
    return map;
}

void BM_PhysicsStepFullRoom(benchmark::State& state) {
    BuildRoom();
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) world.PhysicsStep(1.0f / 60);
    state.counters["bodies"] = world.BodyCount();
    state.counters["contacts"] = world.ContactCount();
    Runtime::Reset();
}
BENCHMARK(BM_PhysicsStepFullRoom)->Unit(benchmark::kMicrosecond);

// What the ball, monsters and hazards ask in a frame: 60 box overlaps and 10 rays.
void BM_QueriesPerFrameFullRoom(benchmark::State& state) {
    BuildRoom();
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i)
            found += Physics2D::OverlapBox({1.0f + static_cast<float>(i % 16), 1.0f + static_cast<float>(i % 30)}, {0.9f, 0.9f}, 0) != nullptr;
        for (int i = 0; i < 10; ++i)
            found += static_cast<bool>(Physics2D::Raycast({9, 16}, {static_cast<float>(i) - 5, -1}, 50));
    }
    benchmark::DoNotOptimize(found);
    Runtime::Reset();
}
BENCHMARK(BM_QueriesPerFrameFullRoom)->Unit(benchmark::kMicrosecond);

// Laying a new map: a changed tile layer rebuilds its combined collider at the next step.
void BM_RebuildRoomCollider(benchmark::State& state) {
    Tilemap* map = BuildRoom();
    bool on = false;
    for (auto _ : state) {
        map->SetTile({8, 10, 0}, (on = !on) ? &kWall : nullptr);
        PhysicsWorld::Get().PhysicsStep(1.0f / 60);
    }
    Runtime::Reset();
}
BENCHMARK(BM_RebuildRoomCollider)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
