#pragma once
// Laying a map's tiles into the three tile layers (Background, Main, Foreground, the
// TileLayerIndex of the map texts), shared by the stage builder and the cutscene backdrop.
#include <array>

#include "engine/core/Object.h"

namespace hamroll {

class MapLibrary;
class SpriteRenderer;
class Tilemap;
struct MapData;

namespace MapTiles {
constexpr int LayerCount = 3;
using Layers = std::array<Tilemap*, LayerCount>;

// Every tile of the map by name from the library: names it does not know, layer indexes out of
// range and missing layers are passed over; a cell's matrix is applied when it is a valid
// translate-rotate-scale one.
void Lay(const MapLibrary& library, const MapData& map, const Layers& layers);
// Empties the layers and destroys every child under them (at the end of the frame; they are
// taken out of the layer and deactivated at once).
void Clear(const Layers& layers);
// A tile layer under `grid`, drawn in that sorting layer and order; a solid one is on the
// "Ground" physics layer with a collider made from its tiles.
Tilemap* CreateLayer(const char* name, Transform* grid, const char* sortingLayer, int order, bool solid);
// A picture filling the room (backdrop, light wash); `sprite` may be null.
SpriteRenderer* CreateRoomSprite(const char* name, const char* sprite, const char* sortingLayer, int order);
// Takes every child out from under `parent`, deactivated, and destroys it.
void DestroyChildren(Transform& parent);
}  // namespace MapTiles

}  // namespace hamroll
