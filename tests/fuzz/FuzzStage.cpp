/*
 * Starts the game scene headless and steps frames until its stage builder has a ready map, or
 * hands back the one already standing.
 */
#include "tests/fuzz/FuzzStage.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/FontCache.h"
#include "game/core/GameCtrl.h"
#include "game/stage/GameScene.h"
#include "game/core/GameStartup.h"
#include "game/stage/MapManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace hamroll::fuzz {
namespace {
MapManager* Builder() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetMapManager() : nullptr;
}
}  // namespace

MapManager* ReadyBuilder() {
    if (MapManager* map = Builder(); map && map->IsMapReady()) return map;
    // StartRuntime resets the runtime, so the registrations and the scene load have to follow it
    // on every restart.
    StartRuntime();
    // The stage stands for the whole run; the fonts its shrink-to-fit labels open go at the end.
    ReleaseAtStop([] { FontCache::Clear(); });
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    GameScene::RegisterScenes(GameScene::StartChoice{1, 1});
    SceneManager::LoadScene(GameStartup::SceneName);
    // The map need not be ready at once: up to 60 frames run, with a check after each.
    for (int i = 0; i < 60; ++i) {
        Runtime::Step();
        if (MapManager* map = Builder(); map && map->IsMapReady()) return map;
    }
    Broken("the game scene did not start");
}

}  // namespace hamroll::fuzz
