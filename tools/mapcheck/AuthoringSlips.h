#pragma once
// Authoring slips a map can have even when it can be cleared: a decoration with nothing under
// it to stand on, and keys that overlap each other or a wall (a player cannot tell them apart,
// or sees a key sunk into the ground).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapData.h"

namespace hamroll {

class MapLibrary;

struct AuthoringSlip {
    std::string item;     // the decoration's tile or the key's object name
    Vector2Int cell;      // where it is
    std::string problem;  // what is wrong

    // "W1_S2M1  SLIP  W1_DecoBackA at (14,27): nothing under it to stand on"
    std::string Line(const std::string& mapName) const;
};

// In reading order of the map's tiles, then its objects.
std::vector<AuthoringSlip> FindAuthoringSlips(const MapData& map, const MapLibrary& library);

}  // namespace hamroll
