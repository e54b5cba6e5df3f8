#pragma once
// The stage builder of the game scene: turns the maps of the current stage into a playable
// level, one map at a time. It lays the tiles into the three tile layers, creates the map's
// objects from the object catalogue with their stored parameters, counts the keys (every object
// with an IMapKey), places the ball at the start point, and when the door is entered wipes to
// the next map. It has no branch per kind of object. After the last map it tells the in-game
// interface that the stage is cleared; in adventure mode it puts the break map after every
// fifth map.
//
// Every object it creates belongs to the current map and is destroyed when the next map is
// built: static ground objects and re-parented drops under the tile layers, the rest under the
// objects node. The objects enlist themselves by kind (StageObjects); Find and All read them.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/MapTiles.h"
#include "game/core/StageFlow.h"
#include "game/core/StageObjects.h"
#include "game/map/MapData.h"
#include "game/objects/ColorBlockSwitch.h"

namespace hamroll {

class MapLibrary;
class Tilemap;
class SpriteRenderer;
class Player;
class Door;

class MapManager : public Component, public IStageFlow {
    HAMROLL_COMPONENT(MapManager)
public:
    // The tile layers; the values are TileLayerIndex / layerIndex of the map texts.
    enum class LayerType : int { Background = 0, Main = 1, Foreground = 2 };
    enum class MapMode : int { Normal = 0, Adventure = 1 };
    static constexpr int LayerCount = MapTiles::LayerCount;
    // The adventure break map follows every this many maps.
    static constexpr int AdventureBreakEvery = 5;
    static constexpr float DoorWaitSeconds = 1.5f;

    // Authored parts of the game scene.
    void SetTilemapLayer(LayerType type, Tilemap* layer);
    Tilemap* GetTilemapLayer(LayerType type) const;
    void SetBackground(SpriteRenderer* sprite);
    void SetLightLayer(SpriteRenderer* sprite);
    void SetObjectsNode(Transform* node);
    Transform* ObjectsNode() const;
    // The map library; GameData's when not set.
    void SetMapLibrary(MapLibrary* library) { mapLibrary_ = library; }
    MapLibrary* GetMapLibrary() const { return mapLibrary_; }
    void SetPlayer(Player* p);

    // Builds the first map of an act, the boss stage or the tutorial (stage 0).
    void LoadStage(int world, int stage) override;
    // Builds the first map of the world's adventure run.
    void LoadAdventureMode(int world) override;
    std::string DebugLine() const override;

    // After a key pick-up: shows the door's arrow, in its exit look when the keys in hand
    // finish the map (not in boss stages).
    void CheckKey() override;
    // The ball hands its keys in at the key door; enters the door once the map's count is 0.
    void ReturnKey() override;
    // Leaves the map through this door: timers paused, ball frozen and invincible, door opened,
    // then after 1.5 s the wipe to the next map (or the stage clear after the last one).
    void DoorIn(Door* d) override;
    // The first live placed object of a kind for which pred(object) holds, or null; and all of
    // them, in the order they were created.
    template <class T, class Pred> T* Find(Pred pred) const { return StageObjects::Find<T>(pred); }
    template <class T> std::vector<T*> All() const { return StageObjects::All<T>(); }
    // A colour switch was pressed: flips every colour key, block and switch of that colour.
    void ToggleBlock(ColorBlockSwitch::ColorType color) { ColorBlockSwitch::ToggleColor(color); }
    // Moves a node created during play (a dropped key) under a tile layer, so it goes with the map.
    void RegisterNewObjectInLayer(LayerType type, Transform* node);
    void RegisterNewObjectInLayer(int layerIndex, Transform* node) override;

    // Maps handed out so far (1 on the first map) and maps in the stage.
    int CurrentLevelIndex() const;
    int MapCount() const;
    bool IsAdventureBreak() const { return isAdventureBreak_; }
    MapMode GetMapMode() const { return mapMode_; }
    // Keys still to be brought to the door in this map.
    int KeyCount() const { return keyCount_; }
    // The map's door (the last one placed).
    Door* GetDoor() const;
    const MapData& Data() const { return data_; }
    // The objects of the map have been created (one frame after the tiles).
    bool IsMapReady() const { return mapReady_; }
    // The stage has been cleared (no map after the last door).
    bool IsStageCleared() const { return stageCleared_; }
    // Objects created by the last build, and how many maps have been built since the start.
    int ObjectsCreated() const { return objectsCreated_; }
    int BuildCount() const { return buildCount_; }

    // Builds `data_` now: tiles at once, objects at the end of this frame.
    void LoadNextLevel();
    // Makes `data` the current map and builds it (tools and benchmarks; the stage flow goes
    // through LoadStage and the doors).
    void LoadMapData(MapData data);
    // Creates one object of the current map (the object step of LoadNextLevel).
    void SetObject(const ObjectInfo& info);
    // Removes every tile and object of the current map.
    void ClearAllTiles();

    void Awake() override;

private:
    void BeginStage(MapMode mode, int world);
    bool IsBossStage() const;
    Sequence SetObjects();
    Sequence NextMap();
    MapTiles::Layers Layers() const;

    std::array<Ref<Tilemap>, LayerCount> TilemapLayer_;
    MapLibrary* mapLibrary_ = nullptr;
    Ref<SpriteRenderer> background_;
    Ref<SpriteRenderer> lightLayer_;
    Ref<GameObject> objects_;
    int keyCount_ = 0;
    Ref<Player> player_;
    MapMode mapMode_ = MapMode::Normal;
    bool isAdventureBreak_ = false;
    MapData data_;
    SequenceHandle objectTask_;
    SequenceHandle nextMapTask_;
    bool mapReady_ = false;
    bool stageCleared_ = false;
    int objectsCreated_ = 0;
    int buildCount_ = 0;
    int stage_ = 1;
    std::set<std::string> missingReported_;
};

}  // namespace hamroll
