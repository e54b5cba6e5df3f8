#pragma once
// A headless game through the real start-up path: a copy of the assets (without maps, art and
// sound clips) whose maps the test writes, the start-up scene, the scene changer's move into
// "GameScene", and the stage controller, builder, status and ball it builds.
//
//   WriteMap(1, 1, 1, map);          // Maps/World1/Stage1/W1_S1M1
//   ASSERT_TRUE(Start(1, 1));        // world 1, act 1, first map built
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/FontCache.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/stage/GameScene.h"
#include "game/core/GameStartup.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/core/StatusTimeChecker.h"
#include "game/map/MapData.h"
#include "game/stage/MapManager.h"
#include "game/monsters/MonsterBase.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

class StageFixture : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path real = Resources::Root();
        for (const char* folder : {"Animations", "Bullets", "Catalogues", "Effects", "Fonts", "MapLibrary", "SoundLibrary", "Tables", "Templates", "Tutorial", "UI"})
            if (fs::exists(real / folder)) fs::copy(real / folder, assets_.path() / folder, fs::copy_options::recursive);
        // The sounds are only read: linked, so what plays shows in the headless audio record.
        if (fs::exists(real / "Sound")) fs::create_directory_symlink(fs::absolute(real / "Sound"), assets_.path() / "Sound");
        // Test kinds: a monster (each carries a key), static and moving ground.
        assets_.Write("Templates/StageTest.json", R"({"version": 1, "templates": [
            {"name": "TestMonster", "layer": "Monster", "components": [{"type": "MonsterBase"}]},
            {"name": "StaticGround", "layer": "Ground", "components": [{"type": "BoxCollider2D", "size": {"x": 2, "y": 1}}]},
            {"name": "MovingGround", "layer": "Ground", "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": {"x": 2, "y": 1}}]}]})");
        AddCatalogueEntries({"TestMonster", "StaticGround", "MovingGround"});
        Resources::SetRoot(assets_.path());
        GameScene::RegisterComponents();
        ComponentRegistry::Register<MonsterBase>();
        GameScene::LoadTemplates();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        FontCache::Clear();  // a popup's labels (the game-over question) measured their text
    }

    // Adds unique names (template of the same name) to the copied object catalogue.
    void AddCatalogueEntries(const std::vector<std::string>& names) {
        auto path = assets_.path() / "MapLibrary/MapLibrary_Object.json";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json catalogue = *ParseJson(text);
        for (const std::string& name : names)
            catalogue["ObjectList"].push_back(Json{{"UniqueName", name}, {"EditorObjectName", name}, {"ObjectTemplate", name}});
        std::ofstream(path) << DumpJson(catalogue);
    }

    // A map whose bottom two rows are ground, the ball starting on it at `start`.
    static MapData GroundMap(Vector2 start = {2.5f, 2.5f}) {
        MapData map;
        map.StartingPoint = start;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < MapData::RoomWidth; ++x) {
                WorldTile tile;
                tile.LocalPlace = {x, y, 0};
                tile.TileName = "W1_Ground";
                tile.TileLayerIndex = 1;
                map.tiles.push_back(tile);
            }
        return map;
    }
    static ObjectInfo Object(const std::string& name, Vector2 at, const std::string& flag = "", int layer = 1) {
        ObjectInfo info;
        info.name = name;
        info.position = at;
        info.flag = flag;
        info.layerIndex = layer;
        return info;
    }
    // The map text of a record, as the map compiler writes it.
    static std::string MapText(const MapData& map) { return map.ToText(); }
    void WriteMap(int world, int stage, int index, const MapData& map) {
        std::string name = "W" + std::to_string(world) + "_S" + std::to_string(stage) + "M" + std::to_string(index);
        assets_.Write("Maps/World" + std::to_string(world) + "/Stage" + std::to_string(stage) + "/" + name + ".json",
                      MapText(map));
    }

    // Runs start-up into the game scene with this choice; true once the first map is built.
    bool Start(int world, int stage, int item = -1, int hamster = 100001, int ball = 120001) {
        GameScene::RegisterScenes(GameScene::StartChoice{world, stage});
        SceneManager::LoadScene(GameStartup::SceneName);
        Runtime::Step();
        GameData* data = GameData::Instance();
        if (!data) return false;
        data->CurrentItemIndex = item;
        data->SetCurrentHamsterIndex(hamster);
        data->SetCurrentBallIndex(ball);
        if (beforeRun_) beforeRun_(*data);
        for (int i = 0; i < 30; ++i) {
            Runtime::Step();
            if (Ctrl() && Map() && Map()->IsMapReady()) return true;
        }
        return false;
    }

    static GameCtrl* Ctrl() { return GameCtrl::Current(); }
    static MapManager* Map() { return Ctrl() ? Ctrl()->GetMapManager() : nullptr; }
    static StatusManager* Stat() { return Ctrl() ? Ctrl()->GetStatusManager() : nullptr; }
    static StatusTimeChecker* Clock() { return Stat() ? Stat()->GetTimeChecker() : nullptr; }
    static Player* Ball() { return Ctrl() ? Ctrl()->GetPlayer() : nullptr; }
    static SaveData* Save() { return GameData::Instance() ? GameData::Instance()->Save() : nullptr; }

    static void Seconds(float s) { Runtime::Steps(static_cast<int>(s * 60 + 0.5f)); }
    // Ends the line on the talk box, if one shows (a boss's opening, a guide), as a reader would.
    static void ReadDialogueLine() {
        if (GlobalUIManager* g = GlobalUIManager::Current())
            if (UIDialoguePanel* talk = g->Dialogue(); talk && talk->IsShow()) talk->Close();
    }
    // How often the headless audio record shows a clip named `name` starting.
    static int Played(const std::string& name) {
        int n = 0;
        for (const AudioEvent& e : AudioDevice::History())
            n += (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot) && e.clip.find(name) != std::string::npos;
        return n;
    }
    // Steps until the next map has been built (door wait, wipe and the object frame); false
    // when the stage was cleared instead or nothing happened.
    static bool UntilNextMap(int limit = 400) {
        const int builds = Map()->BuildCount();
        for (int i = 0; i < limit; ++i) {
            Runtime::Step();
            if (Map()->BuildCount() != builds) return true;
            if (Map()->IsStageCleared()) return false;
        }
        return false;
    }

    TempDir assets_;
    // Runs once GameData exists, before the game scene is built (save record set-up).
    std::function<void(GameData&)> beforeRun_;
};

}  // namespace hamroll::test
