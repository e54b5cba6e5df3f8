/*
 * Supplies a tile layer's solid cells as unit squares, along with a stamp that goes up when the
 * tilemap is replaced or its change count differs.
 */
#include "engine/physics/TilemapCollider2D.h"

#include "engine/tilemap/Tilemap.h"

namespace hamroll {

Tilemap* TilemapCollider2D::tilemap() const {
    // The component lookup is repeated only when the object's component version changes.
    if (const std::uint64_t version = gameObject().componentsVersion(); version != tilemapComponents_) {
        tilemap_ = GetComponent<Tilemap>();
        tilemapComponents_ = version;
    }
    return tilemap_;
}

std::uint64_t TilemapCollider2D::SourceStamp() const {
    const Tilemap* map = tilemap();
    const std::uint64_t changes = map ? map->changeCount() : 0;
    // The pointer is compared too, because a different Tilemap could have the same change count.
    if (map != seenTilemap_ || changes != seenChanges_) {
        seenTilemap_ = map;
        seenChanges_ = changes;
        ++stamp_;
    }
    return stamp_;
}

void TilemapCollider2D::AppendOwnRects(std::vector<Rect>& out) const {
    const Tilemap* map = tilemap();
    if (!map) return;
    map->ForEachTile([&out](Vector3Int cell, const Tile& tile, const Matrix4x4&) {
        if (tile.HasCollider()) out.push_back({static_cast<float>(cell.x), static_cast<float>(cell.y), 1, 1});
    });
}

}  // namespace hamroll
