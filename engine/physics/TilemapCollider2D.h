#pragma once
// The combined collider of a tile layer: every cell of the Tilemap on the same object whose
// tile has a collider is a solid unit square, merged with the boxes merged into it (static
// ground objects placed on the layer). Rebuilt whenever the tilemap changes. Cell transform
// matrices do not change the square (tiles are square; flips and quarter turns keep it).
#include <cstdint>

#include "engine/physics/CompositeCollider2D.h"

namespace hamroll {

class Tilemap;

class TilemapCollider2D : public CompositeCollider2D {
    HAMROLL_COMPONENT(TilemapCollider2D)
public:
    Tilemap* tilemap() const;

protected:
    void AppendOwnRects(std::vector<Rect>& out) const override;
    std::uint64_t SourceStamp() const override;
    bool GeometryFollowsOtherData() const override { return true; }

private:
    // The object's Tilemap, looked up again when its component list changes.
    mutable Tilemap* tilemap_ = nullptr;
    mutable std::uint64_t tilemapComponents_ = 0;
    mutable const Tilemap* seenTilemap_ = nullptr;
    mutable std::uint64_t seenChanges_ = 0;
    mutable std::uint64_t stamp_ = 0;
};

}  // namespace hamroll
