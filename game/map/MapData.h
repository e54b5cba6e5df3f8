#pragma once
// One map of a stage as the map texts store it: tiles for the three tile layers, placed
// objects with their stored parameters, and the ball's start point.
//
// A map text is a JSON object whose member names are the field names below, spelled exactly;
// missing members keep the defaults. Vectors are {"x","y"} / {"x","y","z"}, a rotation is
// {"x","y","z","w"}, and a 4x4 matrix is {"e00".."e33"} with eRC = row R, column C.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/map/MapTypes.h"

namespace hamroll {

struct WorldTile {
    Vector3Int LocalPlace;            // cell in the tile layer
    Vector3 WorldLocation;            // editor's note of the cell's world position; not read
    Matrix4x4 Matrix;                 // cell transform; all zero = keep the default
    std::string TileName;             // key into the tile catalogue
    int TileLayerIndex = 0;           // 0 Background, 1 Main, 2 Foreground
    std::string Name;                 // editor label; not read
    bool operator==(const WorldTile&) const = default;
};

struct ObjectInfo {
    int layerIndex = 0;               // tile layer that parents a static ground object
    std::string name;                 // unique name in the object catalogue
    std::string flag;                 // stored parameters: "Class!value*Class!value"
    Vector2 position;
    Quaternion rotation;
    Vector2 scale{1, 1};
    bool operator==(const ObjectInfo&) const = default;
};

struct MapData {
    using WorldType = hamroll::WorldType;
    using StageType = hamroll::StageType;
    using MapType = hamroll::MapType;

    // One map fills the room: 18 x 32 cells of one world unit, cell (0, 0) at the bottom-left,
    // y up; cell (x, y) covers [x, x+1] x [y, y+1] of the world.
    static constexpr int RoomWidth = 18;
    static constexpr int RoomHeight = 32;

    int WorldIndex = 0;               // written by the map compiler; the game does not read it
    int StageIndex = 0;
    int MapIndex = 0;
    Vector2 StartingPoint;
    std::vector<WorldTile> tiles;
    std::vector<ObjectInfo> Objects;

    // Reads a map text. `where` names the resource in the log line. On broken JSON or a member
    // of the wrong type, logs one error line and returns nullopt.
    // A plainly valid text is read in one pass straight into the record; anything else goes
    // to ParseTree, which says what is wrong.
    static std::optional<MapData> Parse(const std::string& text, const std::string& where);
    // The same read through the whole JSON tree: slower, same record, same error line.
    static std::optional<MapData> ParseTree(const std::string& text, const std::string& where);
    bool operator==(const MapData&) const = default;
    // The map text of this record: compact, one tile or object per line, members in
    // declaration order. Members the game does not read (WorldLocation, Name) and a default
    // (all-zero) Matrix are left out; they read back as their defaults.
    std::string ToText() const;
};

// Matrix member names of a map text: "e00".."e33", row then column.
Json MatrixToJson(const Matrix4x4& m);
bool ReadMatrix(JsonReader& reader, const char* name, Matrix4x4& out);

}  // namespace hamroll
