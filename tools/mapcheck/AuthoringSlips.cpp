/*
 * Checks where a map's decorations and keys are placed, using cell arithmetic alone.
 * FindAuthoringSlips gathers two cell sets from the main layer's Grid tiles and the one-way
 * platforms, then tests decorations against the wider set, and keys against the ground set and
 * each other. Both sets must be complete before the tests, since a tile may be listed after the
 * decoration it supports.
 */
#include "tools/mapcheck/AuthoringSlips.h"

#include <cmath>
#include <set>
#include <tuple>

#include "game/map/MapLibrary.h"

namespace hamroll {
namespace {

constexpr int kMainLayer = 1;
// Keys are drawn about a unit wide; closer than this they overlap on screen.
constexpr float kKeySpan = 0.8f;

struct CellLess {
    bool operator()(Vector2Int a, Vector2Int b) const { return std::tie(a.x, a.y) < std::tie(b.x, b.y); }
};
using CellSet = std::set<Vector2Int, CellLess>;

// Floors before the cast, which alone would round toward zero: x = -0.5 belongs to cell -1, not 0.
Vector2Int CellOf(Vector2 position) {
    return {static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
}

bool IsKey(const std::string& name) { return name == "Key" || name == "ColorKey"; }

std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

}  // namespace

std::string AuthoringSlip::Line(const std::string& mapName) const {
    return mapName + "  SLIP  " + item + " at " + CellText(cell) + ": " + problem;
}

std::vector<AuthoringSlip> FindAuthoringSlips(const MapData& map, const MapLibrary& library) {
    // What a decoration can stand on: solid ground tiles and one-way floors.
    CellSet solid, standing;
    for (const WorldTile& t : map.tiles) {
        const Tile* tile = library.GetTile(t.TileName);
        if (t.TileLayerIndex == kMainLayer && tile && tile->colliderType == Tile::ColliderType::Grid) {
            solid.insert({t.LocalPlace.x, t.LocalPlace.y});
            standing.insert({t.LocalPlace.x, t.LocalPlace.y});
        }
    }
    // These go into standing alone, so a key overlapping a one-way floor is not reported.
    for (const ObjectInfo& o : map.Objects)
        if (o.name == "OneWayPlatform") standing.insert(CellOf(o.position));

    std::vector<AuthoringSlip> slips;
    for (const WorldTile& t : map.tiles) {
        // Decorations (named Deco..., see docs/maps.md) stand on the bottom of their cell.
        if (t.TileLayerIndex == kMainLayer || t.TileName.find("Deco") == std::string::npos) continue;
        const Vector2Int cell{t.LocalPlace.x, t.LocalPlace.y};
        if (!standing.count({cell.x, cell.y - 1})) slips.push_back({t.TileName, cell, "nothing under it to stand on"});
    }
    for (size_t i = 0; i < map.Objects.size(); ++i) {
        const ObjectInfo& key = map.Objects[i];
        if (!IsKey(key.name)) continue;
        const Vector2Int cell = CellOf(key.position);
        // The key's square, a little inside its cell, against the ground around it.
        const float half = kKeySpan / 2;
        bool inWall = false;
        // The square is narrower than a cell, so it touches at most two columns and two rows: a
        // key at x = 3.2 spans 2.8 to 3.6 and is tested against columns 2 and 3.
        for (int y = CellOf({0, key.position.y - half}).y; y <= CellOf({0, key.position.y + half}).y; ++y)
            for (int x = CellOf({key.position.x - half, 0}).x; x <= CellOf({key.position.x + half, 0}).x; ++x)
                inWall |= solid.count({x, y}) > 0;
        if (inWall) slips.push_back({key.name, cell, "overlaps the ground"});
        // Starting after i reports an overlapping pair once, under the key listed first.
        for (size_t j = i + 1; j < map.Objects.size(); ++j) {
            const ObjectInfo& other = map.Objects[j];
            // Both axes must be closer than the span: keys 0.5 apart in x but 0.9 in y do not
            // overlap.
            if (IsKey(other.name) && std::fabs(other.position.x - key.position.x) < kKeySpan &&
                std::fabs(other.position.y - key.position.y) < kKeySpan)
                slips.push_back({key.name, cell, "overlaps the " + other.name + " at " + CellText(CellOf(other.position))});
        }
    }
    return slips;
}

}  // namespace hamroll
