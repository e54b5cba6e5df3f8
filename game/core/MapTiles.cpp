/*
 * Copies a map's tiles into tilemaps and builds the scene objects that show them. CreateLayer
 * makes the tilemaps, the caller gathers their pointers in a Layers array, and Lay and Clear work
 * on that array. Lay does not empty the layers first, so cells of an earlier map that the new one
 * does not cover stay unless Clear runs before it.
 */
#include "game/core/MapTiles.h"

#include "engine/core/Templates.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/map/MapData.h"
#include "game/map/MapLibrary.h"

namespace hamroll {

void MapTiles::Lay(const MapLibrary& library, const MapData& map, const Layers& layers) {
    for (const WorldTile& tile : map.tiles) {
        const Tile* t = library.GetTile(tile.TileName);
        // The range test has to come before the cast below: a layer index of -1 would turn into a
        // huge size_t and read outside the array.
        if (!t || tile.TileLayerIndex < 0 || tile.TileLayerIndex >= LayerCount) continue;
        Tilemap* layer = layers[static_cast<size_t>(tile.TileLayerIndex)];
        if (!layer) continue;
        layer->SetTile(tile.LocalPlace, t);
        if (tile.Matrix.ValidTRS()) layer->SetTransformMatrix(tile.LocalPlace, tile.Matrix);
    }
}

void MapTiles::Clear(const Layers& layers) {
    for (Tilemap* layer : layers) {
        if (!layer) continue;
        layer->ClearAllTiles();
        DestroyChildren(layer->transform());
    }
}

Tilemap* MapTiles::CreateLayer(const char* name, Transform* grid, const char* sortingLayer, int order, bool solid) {
    GameObject* object = GameObject::Create(name, grid);
    auto* map = object->AddComponent<Tilemap>();
    auto* renderer = object->AddComponent<TilemapRenderer>();
    renderer->SetSortingLayer(sortingLayer);
    renderer->SetSortingOrder(order);
    if (solid) {
        // The full qualification is needed because plain Layers would name the array alias of
        // MapTiles here.
        object->SetLayer(hamroll::Layers::NameToLayer("Ground"));
        object->AddComponent<TilemapCollider2D>();
    }
    return map;
}

SpriteRenderer* MapTiles::CreateRoomSprite(const char* name, const char* sprite, const char* sortingLayer, int order) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(RenderSettings::RoomCenter());
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // Without a sprite name the object is still centred and sized to the room, ready for a picture
    // to be set later.
    if (sprite) renderer->SetSprite(sprite);
    renderer->SetSize({RenderSettings::kRoomWidth, RenderSettings::kRoomHeight});
    renderer->SetSortingLayer(sortingLayer);
    renderer->SetSortingOrder(order);
    return renderer;
}

void MapTiles::DestroyChildren(Transform& parent) {
    while (parent.childCount() > 0) {
        GameObject& child = parent.GetChild(0)->gameObject();
        // Destruction waits until the end of the frame, so detaching the child is what lowers
        // childCount; without it this loop would not end. Index 0 is right each time because the
        // remaining children move up.
        child.transform().SetParent(nullptr, true);
        child.SetActive(false);
        GameObject::Destroy(&child);
    }
}

}  // namespace hamroll
