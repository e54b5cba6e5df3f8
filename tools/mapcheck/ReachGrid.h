#pragma once
// A map seen cell by cell, as the map checker needs it: which cells are solid, which hold a
// one-way floor, a launcher, a portal, a colour block or switch, where moving platforms run
// and fans blow, where hazards reach (thorns, spikes, the paths of moving spikes, the fall of
// poison drops, the line of a turret's shots and of its beam: all closed to the ball), and
// where the things the ball must collect lie. Built from a map record
// through the map library's tile catalogue; objects are told apart by their catalogue name.
//
// Colours: a colour switch flips every block, switch and colour key of its colour, so the
// state of all of them is one bit per colour: `colors` bit c is set when colour c has been
// flipped an odd number of times since the map began.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapData.h"
#include "tools/mapcheck/BallMotion.h"

namespace hamroll {

class MapLibrary;

class ReachGrid {
public:
    static constexpr int Width = MapData::RoomWidth;
    static constexpr int Height = MapData::RoomHeight;
    static constexpr int ColorCount = 3;

    // What the ball has to collect before the key door opens.
    struct Target {
        enum class Kind { Key, ColorKey, Monster };
        Kind kind = Kind::Key;
        std::string name;      // catalogue name ("Key", "Slime", ...)
        Vector2Int cell;       // a monster: the cell it comes to rest in below where it is placed
        int color = -1;        // a colour key's colour
        bool active = true;    // a colour key's starting state
        float speed = 0;       // a monster's walking speed
        // A monster: every cell it walks through, turning back at walls and ledges; the ball
        // can land on it in any of them.
        std::vector<Vector2Int> patrol;
    };
    struct Door {
        std::string name;
        Vector2Int cell;
        bool keyDoor = true;   // false: heart, time and coin doors, which take no keys
    };
    struct Portal {
        Vector2Int cell;
        int index = 0;
        int destination = 0;
    };
    // A moving platform's path: the cells it passes through, in order, around one whole cycle
    // (there and back between walls, or once around the room).
    struct Track {
        std::vector<Vector2Int> cells;
        bool horizontal = true;  // moves along its row only
    };

    ReachGrid();
    // `motion` gives the height of every fan's air column and of a frog's hop.
    static ReachGrid Build(const MapData& map, const MapLibrary& library, const BallMotion::Constants& motion);

    static int WrapX(int x) { return ((x % Width) + Width) % Width; }
    static int WrapY(int y) { return ((y % Height) + Height) % Height; }

    // Cell queries; coordinates are wrapped into the room.
    bool Solid(int x, int y, uint8_t colors) const;          // ground, blocks, solid colour blocks
    bool Floor(int x, int y) const { return At(x, y).floor; }  // one-way floor
    bool Thorns(int x, int y) const { return At(x, y).thorns; }
    bool Launcher(int x, int y) const { return At(x, y).launcher; }
    // A cell a monster stands in or walks through: touching it from the side or from below hurts.
    bool Walker(int x, int y) const { return At(x, y).walker; }
    // The target index of the frog whose hop sweeps this cell, or -1. The cell is open only to
    // a ball falling onto that frog while it sits still (or after it is stomped).
    int HopOf(int x, int y) const { return At(x, y).hop; }
    // A map object name that is a monster kind (it carries a key and can be stomped).
    static bool IsMonster(const std::string& name);
    // A map object name that is a boss (it hurts on contact and is beaten by the cannons).
    static bool IsBoss(const std::string& name);
    // Something the ball stands on from above: solid or a one-way floor.
    bool Support(int x, int y, uint8_t colors) const { return Solid(x, y, colors) || Floor(x, y); }
    // The index of the portal in this cell whose destination exists, or -1.
    int PortalAt(int x, int y) const;
    // The colour of a raised switch in this cell, or -1.
    int RaisedSwitchAt(int x, int y, uint8_t colors) const;
    // Bit i set when track i passes through this cell.
    uint32_t TracksAt(int x, int y) const { return At(x, y).tracks; }
    // The top cell row of the fan air column holding this cell, or -1.
    int FanTopAt(int x, int y, uint8_t colors) const;
    bool ColorKeyActive(const Target& key, uint8_t colors) const;

    Vector2Int start;
    std::vector<Target> targets;
    std::vector<Door> doors;
    std::vector<Portal> portals;
    std::vector<Track> tracks;
    std::vector<Vector2Int> fans;
    // A boss arena's valve switches, pressed by landing on them from above.
    std::vector<Vector2Int> valveSwitches;
    int fanColumn = 0;
    int frogHop = 0;  // cells a frog's hop sweeps above its rest
    // Things the checker could not take into account (unknown tiles and objects, bad flags).
    std::vector<std::string> warnings;

    // The cell holding a world position (wrapped into the room).
    static Vector2Int CellOf(Vector2 position);

private:
    struct Cell {
        bool ground = false;
        bool floor = false;
        bool launcher = false;
        bool thorns = false;
        bool walker = false;
        int8_t hop = -1;
        int8_t blockColor = -1;  // a colour block
        bool blockActive = false;
        int8_t switchColor = -1;
        bool switchActive = false;
        int portal = -1;
        uint32_t tracks = 0;
    };
    const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(WrapY(y) * Width + WrapX(x))]; }
    Cell& Mut(int x, int y) { return cells_[static_cast<size_t>(WrapY(y) * Width + WrapX(x))]; }
    void AddObject(const ObjectInfo& object, const std::string& where);
    void AddTrack(Vector2Int from, Vector2 speed);
    // Closes the cells a drip's drops, a turret's shots or its beam pass through.
    void CloseHazardReach(const ObjectInfo& object, const std::string& where);
    // Closes the cells along a line from `from` (degrees, up to `length` units or the room's
    // edge), stopping at ground unless `throughGround`.
    void CloseLine(Vector2 from, float degrees, float length, bool throughGround);
    // The cells a mover from `from` at `speed` passes through around one cycle, turning at ground.
    std::vector<Vector2Int> TracePath(Vector2Int from, Vector2 speed) const;
    void SettleMonsters();
    // Closes the cells a monster kind reaches beyond its patrol: hops, leaps, shots.
    void CloseMonsterReach(const Target& monster);

    std::vector<Cell> cells_;
};

}  // namespace hamroll
