/*
 * Runs a stage as a chain of maps. BeginStage resets the state, takes the first map from the
 * library and hands over to LoadNextLevel, which lays the tiles at once and leaves the objects to
 * a sequence at the end of the frame. Keys are counted as they are built and subtracted as they
 * are handed in; when none are left, the door starts NextMap, which picks another map or marks the
 * stage cleared. data_ holds the map being built, so it must be filled before LoadNextLevel. Two
 * sequence handles keep a build and a map change from overlapping with an older one.
 */
#include "game/stage/MapManager.h"

#include <exception>
#include <set>

#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/StatusManager.h"
#include "game/core/StatusTimeChecker.h"
#include "game/map/FlagText.h"
#include "game/map/MapLibrary.h"
#include "game/monsters/BulletPool.h"
#include "game/objects/Door.h"
#include "game/objects/TutorialKeyWeb.h"
#include "game/player/Player.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/TutorialGuide.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {
// The status object is reached through the running controller, so this is null outside a game
// scene and callers have to check.
StatusManager* Stat() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetStatusManager() : nullptr;
}

// Both timers of the status object at once (bonus countdown and clocks).
void SetTimersPaused(bool paused) {
    if (StatusManager* stat = Stat()) {
        stat->isStarBonusPause = paused;
        if (StatusTimeChecker* checker = stat->GetTimeChecker()) checker->isPause = paused;
    }
}
}  // namespace

void MapManager::Awake() {
    if (!mapLibrary_)
        if (GameData* data = GameData::Instance()) mapLibrary_ = data->MapLib();
    // The game scene creates its controller after this builder, so the player normally comes from
    // SetPlayer; BeginStage tries both lookups again.
    if (!player_)
        if (GameCtrl* ctrl = GameCtrl::Current()) player_ = ctrl->GetPlayer();
}

void MapManager::SetTilemapLayer(LayerType type, Tilemap* layer) {
    int i = static_cast<int>(type);
    if (i >= 0 && i < LayerCount) TilemapLayer_[i] = layer;
}

Tilemap* MapManager::GetTilemapLayer(LayerType type) const {
    int i = static_cast<int>(type);
    // Null means either an index out of range or a layer that was not set.
    return i >= 0 && i < LayerCount ? TilemapLayer_[i].Get() : nullptr;
}

void MapManager::SetBackground(SpriteRenderer* sprite) { background_ = sprite; }
void MapManager::SetLightLayer(SpriteRenderer* sprite) { lightLayer_ = sprite; }
void MapManager::SetPlayer(Player* p) { player_ = p; }
// Looked up on every call instead of stored, so a map change leaves no pointer to the old door.
Door* MapManager::GetDoor() const { return StageObjects::Last<Door>(); }

void MapManager::SetObjectsNode(Transform* node) { objects_ = node ? &node->gameObject() : nullptr; }
Transform* MapManager::ObjectsNode() const { return objects_ ? &objects_->transform() : nullptr; }

int MapManager::CurrentLevelIndex() const { return mapLibrary_ ? mapLibrary_->CurrentLevelIndex() : 0; }
int MapManager::MapCount() const { return mapLibrary_ ? mapLibrary_->MapCount() : 0; }

void MapManager::LoadStage(int world, int stage) {
    // Set first because BeginStage reads stage_ to choose the folder.
    stage_ = stage;
    BeginStage(MapMode::Normal, world);
}

std::string MapManager::DebugLine() const {
    return "map " + std::to_string(CurrentLevelIndex()) + "/" + std::to_string(MapCount()) +
           (IsAdventureBreak() ? " (break)" : "") + "  keys left " + std::to_string(KeyCount()) +
           (IsStageCleared() ? "  CLEARED" : "");
}

void MapManager::LoadAdventureMode(int world) {
    // The library loads an adventure by world alone; here stage_ mainly keeps IsBossStage from
    // answering for an earlier stage.
    stage_ = static_cast<int>(StageType::Adventure);
    BeginStage(MapMode::Adventure, world);
}

bool MapManager::IsBossStage() const { return stage_ == static_cast<int>(StageType::Boss); }

void MapManager::BeginStage(MapMode mode, int world) {
    keyCount_ = 0;
    // DoorIn refuses to act on a cleared stage, so without this reset the exits of a newly started
    // stage would stay dead.
    stageCleared_ = false;
    if (!player_)
        if (GameCtrl* ctrl = GameCtrl::Current()) player_ = ctrl->GetPlayer();
    if (!mapLibrary_)
        if (GameData* data = GameData::Instance()) mapLibrary_ = data->MapLib();
    // A change still waiting from the previous stage would otherwise wake up later and replace the
    // new stage's first map.
    if (nextMapTask_) StopSequence(nextMapTask_);
    nextMapTask_ = {};
    mapMode_ = mode;
    if (!mapLibrary_) {
        Log::Error("stage builder: no map library to load world ", world, " from");
        return;
    }
    if (mode == MapMode::Adventure) mapLibrary_->LoadAllStage(world);
    else mapLibrary_->LoadStage(world, stage_);
    MapData first;
    if (!mapLibrary_->GetNextLevelData(first)) {
        Log::Error("stage builder: ",
                   mode == MapMode::Adventure ? "the adventure run of world " + std::to_string(world)
                                              : MapLibrary::StageFolder(world, stage_),
                   " has no map to play");
        // Removes the previous stage's map, which would otherwise stay in place under a stage that
        // failed to load.
        ClearAllTiles();
        return;
    }
    data_ = std::move(first);
    // The world's look from the map-select catalogue. The light layer is a wash laid over the
    // map, as strong as its colour's alpha: the catalogue's "untinted" (opaque white, a world
    // without an entry) and a missing catalogue mean no wash at all.
    GameData* data = GameData::Instance();
    const MapSelectResourceLibrary* looks = data ? data->MapResourceLibrary : nullptr;
    const auto worldType = static_cast<WorldType>(world);
    if (SpriteRenderer* bg = background_.Get()) bg->SetSprite(looks ? looks->GetBackground(worldType) : std::string());
    if (SpriteRenderer* light = lightLayer_.Get()) {
        const Color tint = looks ? looks->GetLightColor(worldType) : Color::White();
        light->SetColor(tint == Color::White() ? Color::Clear() : tint);
    }
    // The first map is a normal one even if the previous run ended on a break map.
    isAdventureBreak_ = false;
    LoadNextLevel();
}

void MapManager::LoadNextLevel() {
    Player* ball = player_.Get();
    // The ball may be attached to an object of the old map; it is detached before the clearing
    // below destroys the children of the objects node.
    if (ball) ball->transform().SetParent(nullptr, true);
    ClearAllTiles();
    GameCtrl* ctrl = GameCtrl::Current();
    // Done before SetObjects registers the key webs of the new map.
    if (TutorialGuide* guide = ctrl ? ctrl->GetTutorialGuide() : nullptr) guide->Flush();
    if (HAMROLL_ENSURE(mapLibrary_, "stage builder has no map library; the map's tiles are not laid"))
        MapTiles::Lay(*mapLibrary_, data_, Layers());
    // Undoes the freeze that DoorIn applied when the ball entered the exit.
    if (ball) ball->SetFreeze(false);
    mapReady_ = false;
    // Two calls within one frame would otherwise leave two builds waiting, and the map's objects
    // and keys would be made twice.
    if (objectTask_) StopSequence(objectTask_);
    objectTask_ = StartSequence(SetObjects());
}

// Shows a given map without asking the library, so the level index does not move.
void MapManager::LoadMapData(MapData data) {
    data_ = std::move(data);
    LoadNextLevel();
}

Sequence MapManager::SetObjects() {
    // LoadNextLevel returns with the tiles laid but no objects built; mapReady_ turns true only
    // when this sequence has done both.
    co_await WaitEndOfFrame();
    objectsCreated_ = 0;
    // Cleared for each map, so a template missing from two maps is logged once for each.
    missingReported_.clear();
    for (const ObjectInfo& info : data_.Objects) SetObject(info);
    GameCtrl* ctrl = GameCtrl::Current();
    if (TutorialGuide* guide = ctrl ? ctrl->GetTutorialGuide() : nullptr)
        for (TutorialKeyWeb* web : All<TutorialKeyWeb>()) guide->RegistrateTutorialKey(web);
    // The ball moves to the start only after the map's objects have been built.
    if (Player* ball = player_.Get()) ball->WarpPosition(data_.StartingPoint);
    // The master key is credited as one held key on each map outside boss stages. On a map with a
    // single key the door can therefore be used straight away.
    if (!IsBossStage() && ctrl && ctrl->IsMasterKeyGet()) {
        if (StatusManager* stat = ctrl->GetStatusManager()) stat->GetKey(1);
        if (Door* d = GetDoor()) d->ShowArrow();
    }
    ++buildCount_;
    mapReady_ = true;
    objectTask_ = {};
}

// Each object stands alone: one that cannot be built is logged and dropped, and the rest of the
// map is still made.
void MapManager::SetObject(const ObjectInfo& info) {
    if (!HAMROLL_ENSURE(mapLibrary_, "stage builder has no map library; the map's objects are not built") ||
        !HAMROLL_ENSURE(objects_, "stage builder has no objects node; the map's objects are not built"))
        return;
    // Declared outside the try block so that the handlers can destroy a half-built object.
    GameObject* copy = nullptr;
    try {
        const ObjectTemplate& tmpl = mapLibrary_->GetObject(info.name);
        copy = Templates::Instantiate(tmpl, &objects_->transform());
        if (!copy) return;

        // Static ground objects go with their tile layer and merge into its collider; everything
        // else (moving ground included) sits under the objects node.
        if (copy->layer() == Layers::NameToLayer("Ground") && !copy->GetComponent<Rigidbody2D>()) {
            // The index comes from map data, so it is checked for range and for a layer that was
            // never set before it is used.
            if (info.layerIndex < 0 || info.layerIndex >= LayerCount || !TilemapLayer_[info.layerIndex]) {
                Log::Warning("stage builder: map object \"", info.name, "\" names tile layer ", info.layerIndex,
                             ", which does not exist; skipped");
                GameObject::Destroy(copy);
                return;
            }
            copy->transform().SetParent(&TilemapLayer_[info.layerIndex]->transform(), true);
            if (auto* box = copy->GetComponentInChildren<BoxCollider2D>(true)) box->SetUsedByComposite(true);
        }

        copy->SetName(info.name);
        // Set after the parent is final, so the map's coordinates are applied last and the change
        // of parent cannot disturb them.
        copy->transform().SetPosition({info.position.x, info.position.y, 0});
        copy->transform().SetRotation(info.rotation);
        // z stays 1: a flat z scale would make the object's transform impossible to invert.
        copy->transform().SetLocalScale({info.scale.x, info.scale.y, 1});

        std::string error;
        if (!FlagText::Apply(*copy, info.flag, &error)) {
            Log::Warning("stage builder: map object \"", info.name, "\" at (", info.position.x, ", ", info.position.y,
                         "): ", error, "; skipped");
            GameObject::Destroy(copy);
            return;
        }
        // Counted only after the flag text was accepted. A key that was dropped must not count, or
        // the player could never hand in enough to open the door.
        if (copy->GetComponent<IMapKey>()) ++keyCount_;
        ++objectsCreated_;
    } catch (const MapObjectError& e) {
        // One line per name and map: a missing template is an authoring bug worth seeing.
        if (missingReported_.insert(info.name).second) Log::Error("stage builder: ", e.what(), "; skipped");
        if (copy) GameObject::Destroy(copy);
    } catch (const std::exception& e) {
        Log::Warning("stage builder: map object \"", info.name, "\": ", e.what(), "; skipped");
        if (copy) GameObject::Destroy(copy);
    }
}

// Layers that were not set are passed on as null entries, and an entry's position is its LayerType
// number.
MapTiles::Layers MapManager::Layers() const {
    MapTiles::Layers layers{};
    for (size_t i = 0; i < layers.size(); ++i) layers[i] = TilemapLayer_[i].Get();
    return layers;
}

void MapManager::ClearAllTiles() {
    MapTiles::Clear(Layers());
    // SetObject counts up from here, so a leftover count would demand keys that no longer exist.
    keyCount_ = 0;
    if (objects_) MapTiles::DestroyChildren(objects_->transform());
    if (GameCtrl* ctrl = GameCtrl::Current())
        if (BulletPool* bullets = ctrl->GetBulletPool()) bullets->BulletClear();
}

void MapManager::CheckKey() {
    Door* d = GetDoor();
    StatusManager* stat = Stat();
    if (!d || !stat || stat->CurrentHoldKeys() <= 0 || IsBossStage()) return;
    d->ShowArrow();
    // keyCount_ still includes the keys in hand until they are returned. With 3 on the map and 2
    // held, the door is told 1 is missing.
    d->SetDoorExitStyle(keyCount_ - stat->CurrentHoldKeys());
}

void MapManager::ReturnKey() {
    StatusManager* stat = Stat();
    if (!HAMROLL_ENSURE(stat, "key door used in a game scene without a status object")) return;
    // Keys may be handed in over several visits: 3 with 2 held leaves 1, and a later visit with 1
    // gives 0. The subtraction must come before ResetKeys, which empties the hand.
    keyCount_ -= stat->CurrentHoldKeys();
    stat->ResetKeys();
    Door* d = GetDoor();
    if (d) d->HideArrow();
    // The count can drop below zero: on a one-key map, the master key plus the map's own key gives
    // -1. Hence the test is not for exactly zero.
    if (keyCount_ <= 0 && d) DoorIn(d);
}

void MapManager::DoorIn(Door* d) {
    // One way out per map: a second entry while the change is under way changes nothing.
    // A change ended early (the builder deactivated) no longer counts as under way.
    if (IsSequenceRunning(nextMapTask_) || stageCleared_) return;
    // The clocks stop at the moment of exit, so the door's wait and the wipe do not cost the
    // player time.
    SetTimersPaused(true);
    if (Player* ball = player_.Get()) {
        ball->isInvincible = true;
        ball->SetFreeze(true);
    }
    if (d) d->Open();
    // Storing the handle is what makes the guard at the top turn away a second entry.
    nextMapTask_ = StartSequence(NextMap());
}

Sequence MapManager::NextMap() {
    co_await WaitSeconds(DoorWaitSeconds);
    GameCtrl* ctrl = GameCtrl::Current();
    // The run may be quit or restarted during the wait; no further map is then taken from the
    // library.
    if (ctrl && ctrl->IsQuitOrRestart()) {
        nextMapTask_ = {};
        co_return;
    }
    // Testing isAdventureBreak_ keeps one break map from leading straight to another. If
    // AdventureBreakEvery were 5, breaks would come due at level indices 5, 10 and so on.
    bool toBreak = mapMode_ == MapMode::Adventure && !isAdventureBreak_ && mapLibrary_ &&
                   mapLibrary_->CurrentLevelIndex() % AdventureBreakEvery == 0;
    MapData next;
    // When the library has no break map to give, the condition fails and the next normal map is
    // tried instead.
    if (toBreak && mapLibrary_->GetAdventureBreakData(next)) {
        isAdventureBreak_ = true;
    } else if (mapLibrary_ && mapLibrary_->GetNextLevelData(next)) {
        isAdventureBreak_ = false;
    } else {
        isAdventureBreak_ = false;
        // Reached when no map is left. From now on DoorIn does nothing until BeginStage resets the
        // flag.
        stageCleared_ = true;
        nextMapTask_ = {};
        if (UIGameControlPanel* control = GameUIManager::CurrentControl()) control->StageClear();
        co_return;
    }
    data_ = std::move(next);

    SceneTransition* transition = GlobalUIManager::CurrentTransition();
    if (transition) transition->SetTransitionAnimator(SceneTransition::TransitionEvent::WIPE_OUT);
    while (transition && !transition->IsDone()) {
        co_await WaitEndOfFrame();
        // Fetched again after each wait, since the transition may disappear in the meantime. A
        // null ends the loop, and the map then changes without a wipe.
        transition = GlobalUIManager::CurrentTransition();
    }
    // The timers stay stopped on the break map and run again on a normal one.
    SetTimersPaused(isAdventureBreak_);
    // No wait lies between this and LoadNextLevel, so the tiles are swapped in the same step that
    // starts the wipe in.
    if (transition) transition->SetTransitionAnimator(SceneTransition::TransitionEvent::WIPE_IN);
    if (UIStatusPanel* status = GameUIManager::CurrentStatus()) status->Refresh();
    if (Player* ball = player_.Get()) ball->isInvincible = false;
    // Cleared before the new map is loaded, so its door does not find an old change still under
    // way.
    nextMapTask_ = {};
    LoadNextLevel();
}

void MapManager::RegisterNewObjectInLayer(int layerIndex, Transform* node) {
    // The range is checked before the cast, so an index from map data never becomes a LayerType
    // without a layer.
    if (layerIndex >= 0 && layerIndex < LayerCount) RegisterNewObjectInLayer(static_cast<LayerType>(layerIndex), node);
}

void MapManager::RegisterNewObjectInLayer(LayerType type, Transform* node) {
    Tilemap* layer = GetTilemapLayer(type);
    // Keeps the node's place in the world under its new parent. If the layer is not set, the node
    // stays where it is in the tree.
    if (node && layer) node->SetParent(&layer->transform(), true);
}

}  // namespace hamroll
