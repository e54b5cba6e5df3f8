#pragma once
// What the gallery demos share: world 1's first act starts as a player's would, then its first
// map is swapped for a gallery room built in code.
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/GameCtrl.h"
#include "game/map/MapData.h"
#include "game/stage/GameScene.h"
#include "game/stage/MapManager.h"

namespace hamroll::gallery {

// A row of world-1 ground tiles from x0 to x1 (cells, inclusive) at height y.
inline void Ground(MapData& map, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) {
        WorldTile tile;
        tile.LocalPlace = {x, y, 0};
        tile.TileName = "W1_Ground";
        tile.TileLayerIndex = 1;
        map.tiles.push_back(tile);
    }
}

// A placed object of the catalogue's `name` at `at` with its flag text.
inline ObjectInfo Placed(const char* name, Vector2 at, const char* flag = "") {
    ObjectInfo info;
    info.name = name;
    info.position = at;
    info.flag = flag;
    info.layerIndex = 1;
    return info;
}

// Swaps the stage's first map for the gallery once it is built.
class GalleryLoader : public Component {
    HAMROLL_COMPONENT(GalleryLoader)
public:
    std::function<MapData()> build;

    void Update() override {
        if (done_ || !build) return;
        GameCtrl* ctrl = GameCtrl::Current();
        MapManager* maps = ctrl ? ctrl->GetMapManager() : nullptr;
        if (!maps || !maps->IsMapReady()) return;
        maps->LoadMapData(build());
        done_ = true;
    }
    bool IsLoaded() const { return done_; }

private:
    bool done_ = false;
};

// Starts world 1 act 1 with `build`'s room in place of its first map; returns the persistent
// loader object, for a demo that adds its own behaviour to it.
inline GameObject* Start(std::function<MapData()> build) {
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    const GameScene::StartChoice start{1, 1};
    GameScene::RegisterScenes(start);
    GameObject* loader = GameObject::Create("GalleryLoader");
    loader->AddComponent<GalleryLoader>()->build = std::move(build);
    GameObject::DontDestroyOnLoad(loader);
    SceneManager::LoadScene(GameScene::FirstScene(start));
    return loader;
}

}  // namespace hamroll::gallery
