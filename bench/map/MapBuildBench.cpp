// Building one full map from its text: parse, lay the tiles of three layers, create 40 objects
// from their templates with their flag texts, and the physics step that builds the colliders.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/stage/GameScene.h"
#include "game/map/MapLibrary.h"
#include "game/stage/MapManager.h"

namespace hamroll {
namespace {

// A world-1 map with its tiles, and 40 objects: keys, colour keys, portals and a door.
std::string FullMapText() {
    auto text = Resources::LoadText("Maps/World1/Stage1/W1_S1M1");
    auto map = text ? MapData::Parse(*text, "W1_S1M1") : std::nullopt;
    Json tiles = Json::array(), objects = Json::array();
    auto v2 = [](float x, float y) { return Json{{"x", x}, {"y", y}}; };
    if (map)
        for (const WorldTile& t : map->tiles)
            tiles.push_back({{"LocalPlace", {{"x", t.LocalPlace.x}, {"y", t.LocalPlace.y}, {"z", 0}}}, {"TileName", t.TileName},
                             {"TileLayerIndex", t.TileLayerIndex}});
    for (int i = 0; i < 40; ++i) {
        const char* kinds[] = {"Key", "ColorKey", "Portal", "Key"};
        const char* flags[] = {"", "ColorKey!1,True", "Portal!1,2,0", ""};
        int k = i == 39 ? -1 : i % 4;
        objects.push_back({{"layerIndex", 1}, {"name", k < 0 ? "Door" : kinds[k]}, {"flag", k < 0 ? "Door!-1" : flags[k]},
                           {"position", v2(0.5f + i % 18, 8.5f + i / 18)}, {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                           {"scale", v2(1, 1)}});
    }
    return DumpJson(Json{{"StartingPoint", v2(2.5f, 27.5f)}, {"tiles", tiles}, {"Objects", objects}});
}

void BM_BuildFullMap(benchmark::State& state) {
    const char* assets = std::getenv("HAMROLL_ASSETS");
    Resources::SetRoot(assets ? assets : "assets");
    Runtime::Reset();
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    MapLibrary library;
    GameObject* grid = GameObject::Create("Grid");
    MapManager* map = GameObject::Create("MapManager")->AddComponent<MapManager>();
    for (int i = 0; i < MapManager::LayerCount; ++i) {
        GameObject* layer = GameObject::Create("Layer", &grid->transform());
        map->SetTilemapLayer(static_cast<MapManager::LayerType>(i), layer->AddComponent<Tilemap>());
        layer->AddComponent<TilemapRenderer>();
        if (i == 1) {
            layer->SetLayer(Layers::NameToLayer("Ground"));
            layer->AddComponent<TilemapCollider2D>();
        }
    }
    map->SetObjectsNode(&GameObject::Create("Objects")->transform());
    map->SetMapLibrary(&library);
    const std::string text = FullMapText();
    int tiles = 0;
    for (auto _ : state) {
        auto data = MapData::Parse(text, "bench map");
        tiles = static_cast<int>(data->tiles.size());
        map->LoadMapData(std::move(*data));
        Runtime::Step();  // objects at the end of the frame, colliders in the physics step
    }
    state.counters["tiles"] = tiles;
    state.counters["objects"] = map->ObjectsCreated();
    state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
    Runtime::Reset();
}
BENCHMARK(BM_BuildFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hamroll

BENCHMARK_MAIN();
