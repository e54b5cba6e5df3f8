#pragma once
// What the stage benchmarks share: the game's components and templates from the assets folder
// (HAMROLL_ASSETS, else ./assets), and a stage builder with its three tile layers (the main one
// solid), an objects node and the given map library.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/stage/GameScene.h"
#include "game/map/MapLibrary.h"
#include "game/stage/MapManager.h"

namespace hamroll::bench {

inline void ResetGame() {
    const char* assets = std::getenv("HAMROLL_ASSETS");
    Resources::SetRoot(assets && *assets ? assets : "assets");
    Runtime::Reset();
    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
}

inline MapManager* StageBuilder(MapLibrary& library) {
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
    return map;
}

// The floor of a drawn frame: SDL itself clearing the window and copying the quads the renderer
// asked for (RenderSystem::RecordDraws), with their tints, and nothing else.
inline void CopyQuads(SDL_Renderer* r, const std::vector<RenderSystem::DrawnQuad>& quads) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& q : quads) {
        SDL_SetTextureColorMod(q.texture, q.tint.r, q.tint.g, q.tint.b);
        SDL_SetTextureAlphaMod(q.texture, q.tint.a);
        if (q.angle == 0 && q.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, q.texture, nullptr, &q.dst);
        else SDL_RenderCopyExF(r, q.texture, nullptr, &q.dst, q.angle, nullptr, q.flip);
    }
    SDL_RenderFlush(r);
}

}  // namespace hamroll::bench
