// One game frame in a boss arena with every device at work: four lasers firing, four electric
// traps on, four sprinklers spraying, two drone hatches with their drones out, four cluster bombs
// in flight and four spinning rings of eight bullets each; idle devices are set going again
// every frame, so the frame always holds all of them and their bullets.
#include <benchmark/benchmark.h>

#include "bench/BenchStage.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/boss/BossDeviceKinds.h"
#include "game/core/GameCtrl.h"
#include "game/map/MapLibrary.h"
#include "game/monsters/BulletPool.h"
#include "game/stage/MapManager.h"

namespace hamroll {
namespace {

MapData Arena() {
    MapData map;
    for (int x = 0; x < MapData::RoomWidth; ++x)
        for (int y = 0; y < 2; ++y) {
            WorldTile tile;
            tile.LocalPlace = {x, y, 0};
            tile.TileName = "W1_Ground";
            tile.TileLayerIndex = 1;
            map.tiles.push_back(tile);
        }
    auto place = [&](const char* name, Vector2 at) {
        ObjectInfo info;
        info.name = name;
        info.position = at;
        info.layerIndex = 1;
        map.Objects.push_back(info);
    };
    for (int i = 0; i < 4; ++i) {
        const float x = 2.5f + 4 * i;
        place("BossLaser", {x, 1.5f});
        place("BossElectricTrap", {x + 1, 2.5f});
        place("BossSprinkler", {x, 14.5f});
        place("BossClusterBomb", {x, 28.5f});
        place("BossSpinBullet", {x + 1, 28.5f});
    }
    place("BossDroneGenerator", {4.5f, 24.5f});
    place("BossDroneGenerator", {13.5f, 24.5f});
    return map;
}

// Sets going whatever has come to rest.
void Drive(int frame) {
    for (BossLaser* laser : StageObjects::All<BossLaser>())
        if (!laser->IsHurting()) laser->Fire();
    for (BossElectricTrap* trap : StageObjects::All<BossElectricTrap>())
        if (!trap->IsHurting()) trap->SetActive(true);
    for (BossSprinkler* s : StageObjects::All<BossSprinkler>())
        if (!s->IsSpraying()) s->Fire();
    for (BossDroneGenerator* hatch : StageObjects::All<BossDroneGenerator>()) hatch->SpawnDrone();
    int i = 0;
    for (BossBullet_ClusterBomb* bomb : StageObjects::All<BossBullet_ClusterBomb>())
        if (!bomb->IsFlying()) bomb->Fire(9, 240.0f + 20 * static_cast<float>((frame + i++) % 4), {9, 24, 0});
    for (BossBullet_Spin* ring : StageObjects::All<BossBullet_Spin>())
        if (!ring->IsFlying()) ring->Fire(1, static_cast<float>(frame % 360), {3.0f + static_cast<float>(i++ % 4) * 4, 18, 0});
}

void BM_Frame_BossArenaAllDevices(benchmark::State& state) {
    bench::ResetGame();
    Camera::CreateMain();
    MapLibrary library;
    MapManager* map = bench::StageBuilder(library);
    auto* ctrl = GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
    auto* pool = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    ctrl->SetBulletPool(pool);
    map->LoadMapData(Arena());
    int frame = 0;
    for (; frame < 120; ++frame) {  // every device through its first round, the pool grown
        Drive(frame);
        Runtime::Step();
    }
    for (auto _ : state) {
        Drive(frame++);
        Runtime::Step();
    }
    int drones = 0, rings = 0, bombs = 0;
    for (BossDroneGenerator* hatch : StageObjects::All<BossDroneGenerator>()) drones += hatch->IsDroneOut();
    for (BossBullet_Spin* ring : StageObjects::All<BossBullet_Spin>()) rings += static_cast<int>(ring->bullets().size());
    for (BossBullet_ClusterBomb* bomb : StageObjects::All<BossBullet_ClusterBomb>()) bombs += bomb->IsFlying();
    state.counters["bullets"] = pool->ActiveCount();
    state.counters["ringBullets"] = rings;
    state.counters["bombs"] = bombs;
    state.counters["drones"] = drones;
    state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
    Runtime::Reset();
}
BENCHMARK(BM_Frame_BossArenaAllDevices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
