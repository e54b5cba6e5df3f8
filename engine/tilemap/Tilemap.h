#pragma once
// A layer of square cells (one world unit each) holding shared tiles by pointer, plus one
// transform matrix per occupied cell (flips and quarter turns authored in the map texts).
//
// Geometry: cell (x, y) covers the tilemap's local square [x, x+1] x [y, y+1]; the tilemap's
// transform maps it into the world. A tile's sprite is drawn centred on GetCellCenterWorld with
// the cell's matrix applied about the cell centre (the matrix's translation is in world units).
//
// cellBounds grows as tiles are set and only shrinks on CompressBounds (or ClearAllTiles), so
// removing a tile leaves the bounds as they were.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tilemap/Tile.h"

namespace hamroll {

class Tilemap : public Component {
    HAMROLL_COMPONENT(Tilemap)
public:
    // Cells lie within +-CellLimit on every axis, so the bounds arithmetic cannot overflow.
    static constexpr int CellLimit = 1 << 20;
    static bool InRange(Vector3Int cell);

    // Puts a tile into a cell (null empties the cell). The cell's matrix resets to identity.
    // A cell out of range is refused with an error line.
    void SetTile(Vector3Int cell, const Tile* tile);
    // The tile in a cell, or null when the cell is empty.
    const Tile* GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return GetTile(cell) != nullptr; }

    // Ignored for an empty cell; an empty cell reads identity.
    void SetTransformMatrix(Vector3Int cell, const Matrix4x4& matrix);
    Matrix4x4 GetTransformMatrix(Vector3Int cell) const;

    void ClearAllTiles();
    // Cells that may hold tiles: the smallest box holding every tile set since the last
    // compression. Empty (size 0) when nothing was set.
    BoundsInt cellBounds() const { return bounds_; }
    // Shrinks cellBounds to the cells that hold tiles now.
    void CompressBounds();
    int tileCount() const { return static_cast<int>(cells_.size()); }

    // World position of the cell's bottom-left corner.
    Vector3 CellToWorld(Vector3Int cell) const;
    // The cell whose square holds the point (z is 0), clamped into range.
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

    // Visits every occupied cell, x fastest, then y, then z.
    using TileVisitor = std::function<void(Vector3Int cell, const Tile& tile, const Matrix4x4& cellMatrix)>;
    void ForEachTile(const TileVisitor& visit) const;

    // Grows by one on every change of tiles or matrices; colliders and renderers compare it
    // with the value they last built from.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    // Orders cells z, then y, then x so that iteration is x fastest.
    struct CellOrder {
        bool operator()(const Vector3Int& a, const Vector3Int& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        }
    };
    struct Cell {
        const Tile* tile = nullptr;
        Matrix4x4 matrix = Matrix4x4::Identity();
    };
    void Grow(Vector3Int cell);

    std::map<Vector3Int, Cell, CellOrder> cells_;
    BoundsInt bounds_;
    std::uint64_t changeCount_ = 0;
};

}  // namespace hamroll
