#pragma once
// Decides whether a map can be cleared: from the start point the ball must reach the key door,
// and every key, colour key and monster must lie where the ball can get from the door and back
// again (the ball carries only a few keys at once, so it may need one trip per key; a monster
// is collected by landing on it, which throws the ball up). Heart, time and coin doors must
// each be reachable from the start. The model of the ball is BallReach's: when unsure it says
// "unreachable".
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapData.h"
#include "tools/mapcheck/BallMotion.h"

namespace hamroll {
class ReachGrid;
}

namespace hamroll {

class MapLibrary;

struct MapReport {
    enum class Result { Clear, Fail, Skipped };
    std::string name;          // "W1_S1M2"
    Result result = Result::Clear;
    std::string item;          // on Fail: what cannot be had ("Key", "Slime", "Door", ...)
    Vector2Int cell;           // its cell
    std::string problem;       // on Fail: why; on Skipped: why the map is not checked
    int collectables = 0;      // keys, colour keys and monsters of the map (valve switches in an arena)
    bool arena = false;        // a boss arena: its switches were checked
    std::vector<std::string> warnings;

    // "W1_S1M2  clear (4 to collect)" or "W1_S1M2  FAIL  Key at (14,26): cannot be reached".
    std::string Line() const;
};

class MapChecker {
public:
    explicit MapChecker(const MapLibrary& library) : library_(library) {}

    MapReport Check(const MapData& map, const std::string& name) const;
    // The map as text, one row per line from the top: what is there, and where the ball can
    // stand ('o') or pass through the air (':').
    std::string Picture(const MapData& map) const;

    // The motion model used for a map's world.
    static BallMotion MotionFor(const MapData& map) { return BallMotion::ForWorld(map.WorldIndex); }

private:
    MapReport CheckArena(const ReachGrid& grid, const BallMotion& motion, MapReport report) const;
    const MapLibrary& library_;
};

}  // namespace hamroll
