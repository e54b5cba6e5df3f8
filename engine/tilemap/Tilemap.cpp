/*
 * Stores the occupied cells in an ordered map beside a bounding box and a change counter, and
 * converts between cells and world points through the transform. An entry exists only while its
 * cell holds a tile, so a stored tile pointer is never null and ForEachTile can dereference it
 * unchecked.
 */
#include "engine/tilemap/Tilemap.h"

#include <cmath>

#include "engine/core/Log.h"

namespace hamroll {

bool Tilemap::InRange(Vector3Int cell) {
    auto in = [](int v) { return v >= -CellLimit && v <= CellLimit; };
    return in(cell.x) && in(cell.y) && in(cell.z);
}

void Tilemap::SetTile(Vector3Int cell, const Tile* tile) {
    // Only placing is range-checked; emptying a cell out of range finds no entry and changes
    // nothing.
    if (tile && !InRange(cell)) {
        Log::Error("tilemap ", gameObject().name(), ": cell (", cell.x, ", ", cell.y, ", ", cell.z, ") is beyond +-",
                   CellLimit, "; tile not set");
        return;
    }
    if (!tile) {
        if (cells_.erase(cell) > 0) ++changeCount_;
        return;
    }
    Cell& c = cells_[cell];
    c.tile = tile;
    c.matrix = Matrix4x4::Identity();
    Grow(cell);
    ++changeCount_;
}

const Tile* Tilemap::GetTile(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::SetTransformMatrix(Vector3Int cell, const Matrix4x4& matrix) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    it->second.matrix = matrix;
    ++changeCount_;
}

Matrix4x4 Tilemap::GetTransformMatrix(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Matrix4x4::Identity() : it->second.matrix;
}

void Tilemap::ClearAllTiles() {
    cells_.clear();
    bounds_ = {};
    ++changeCount_;
}

void Tilemap::Grow(Vector3Int cell) {
    // An empty box has no real corner, so the first cell starts the box instead of stretching it
    // from the origin.
    if (bounds_.size.x <= 0 || bounds_.size.y <= 0 || bounds_.size.z <= 0) {
        bounds_ = {cell, {1, 1, 1}};
        return;
    }
    Vector3Int lo = bounds_.min(), hi = bounds_.max();
    lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y), std::min(lo.z, cell.z)};
    // The upper corner is exclusive, hence the + 1: a box over x = 2 spans 2 to 3, and adding x =
    // 5 makes it 2 to 6, size 4.
    hi = {std::max(hi.x, cell.x + 1), std::max(hi.y, cell.y + 1), std::max(hi.z, cell.z + 1)};
    bounds_ = {lo, {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}};
}

void Tilemap::CompressBounds() {
    bounds_ = {};
    for (const auto& [cell, c] : cells_) Grow(cell);
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return transform().TransformPoint(Vector3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0));
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    // Only the plane is inverted: layers placed from map data may carry a z scale of 0.
    const Matrix4x4 m = transform().localToWorldMatrix();
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    const float det = a * d - b * c;
    // A plane flattened by a zero scale has no inverse, so the origin cell is returned instead of
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0};
    const float px = world.x - m.At(0, 3), py = world.y - m.At(1, 3);
    const float lx = (d * px - b * py) / det, ly = (a * py - c * px) / det;
    auto cell = [](float v) {
        if (!(v > -CellLimit)) return -CellLimit;  // NaN too
        if (v > CellLimit) return CellLimit;
        // Floor rather than truncation puts -0.25 in cell -1. The checks above must come first,
        // because casting a float outside int's range is undefined.
        return static_cast<int>(std::floor(v));
    };
    return {cell(lx), cell(ly), 0};
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    return transform().TransformPoint(Vector3(cell.x + 0.5f, cell.y + 0.5f, 0));
}

void Tilemap::ForEachTile(const TileVisitor& visit) const {
    // The visitor must not empty cells of this map: erasing the entry being visited would
    // invalidate the loop's iterator.
    for (const auto& [cell, c] : cells_) visit(cell, *c.tile, c.matrix);
}

}  // namespace hamroll
