// The monsters gallery: every monster kind and the mandragora on shelves of one room of world 1,
// in the real game scene, each going through its behaviour. The ball waits on its own ledge in
// the top-left corner; the mandragora is set off every few seconds, as a ball passing would.
#include "app/Demo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "game/core/GameCtrl.h"
#include "game/monsters/Mandragora.h"
#include "game/stage/GameScene.h"
#include "game/stage/MapManager.h"

namespace hamroll {
namespace {

void Ground(MapData& map, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) {
        WorldTile tile;
        tile.LocalPlace = {x, y, 0};
        tile.TileName = "W1_Ground";
        tile.TileLayerIndex = 1;
        map.tiles.push_back(tile);
    }
}

void Place(MapData& map, const char* name, Vector2 at, const char* flag = "") {
    ObjectInfo info;
    info.name = name;
    info.position = at;
    info.flag = flag;
    info.layerIndex = 1;
    map.Objects.push_back(info);
}

MapData Gallery() {
    MapData map;
    map.StartingPoint = {1.5f, 30.5f};
    Ground(map, 0, 2, 29);
    Ground(map, 0, 17, 0);   // walkers
    Place(map, "Snail", {3.5f, 1.5f}, "Monster_Snail!1.5");
    Place(map, "Slime", {9.5f, 1.5f}, "Monster_Slime!1.5,True");
    Place(map, "Scorpion", {14.5f, 1.5f}, "Monster_Scorpion!-1.5, 0.5");
    Ground(map, 0, 17, 8);   // hoppers and burrowers
    Place(map, "Frog", {9.5f, 9.5f});  // under the gap, room for its hop
    Place(map, "Mole", {4.5f, 9.5f});
    Place(map, "Mandragora", {14.5f, 9.5f});
    Ground(map, 0, 8, 14);   // floor and ceiling of the red frog
    Ground(map, 0, 8, 19);
    Place(map, "RedFrog", {4.5f, 15.5f});
    Ground(map, 10, 17, 14);
    Place(map, "Shooter", {13.5f, 22.5f}, "Monster_RangeAttack!1, 0.5");
    return map;
}

class MonsterGallery : public Component {
    HAMROLL_COMPONENT(MonsterGallery)
public:
    void Start() override { StartSequence(Run()); }

private:
    Sequence Run() {
        for (;;) {
            GameCtrl* ctrl = GameCtrl::Current();
            MapManager* map = ctrl ? ctrl->GetMapManager() : nullptr;
            if (map && map->IsMapReady()) {
                map->LoadMapData(Gallery());
                break;
            }
            co_await WaitFrame();
        }
        for (;;) {
            co_await WaitSeconds(4);
            if (Mandragora* plant = GameObject::FindObjectOfType<Mandragora>())
                if (!plant->isAttack())
                    if (Animator* a = plant->GetComponent<Animator>()) a->SetTrigger("fire");
        }
    }
};

void MonstersSetup(const Options&) {
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    GameScene::RegisterScenes(GameScene::StartChoice{1, 1});
    GameObject* gallery = GameObject::Create("MonsterGallery");
    gallery->AddComponent<MonsterGallery>();
    GameObject::DontDestroyOnLoad(gallery);
    SceneManager::LoadScene(GameScene::FirstScene(GameScene::StartChoice{1, 1}));
}

HAMROLL_DEMO("monsters", MonstersSetup);

}  // namespace
}  // namespace hamroll
