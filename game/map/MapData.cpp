#include "game/map/MapData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/map/FlagText.h"

namespace hamroll {

namespace {

// A nested member that must be an object (vectors, rotations, matrices) when present.
bool ObjectMember(JsonReader& reader, const char* name) {
    const Json* member = reader.Get(name);
    if (!member) return false;
    if (!member->is_object()) {
        reader.Fail(name, "should be an object");
        return false;
    }
    return true;
}

// The room is 18 x 32 units; a number far beyond it is a damaged text, never a design, and
// would overflow the cell arithmetic or the physics world further on.
constexpr double kMaxCoordinate = 10000;

// One number of a nested member, read and kept within +-kMaxCoordinate.
template <class T> void ReadNumber(JsonReader& reader, const char* name, T& out) {
    T value = out;
    if (!reader.Read(name, value)) return;
    if (std::fabs(static_cast<double>(value)) > kMaxCoordinate) {
        reader.Fail(name, "is beyond +-" + std::to_string(static_cast<int>(kMaxCoordinate)));
        return;
    }
    out = value;
}

void ReadVector2(JsonReader& reader, const char* name, Vector2& out) {
    if (!ObjectMember(reader, name)) return;
    JsonReader child = reader.Child(name);
    ReadNumber(child, "x", out.x);
    ReadNumber(child, "y", out.y);
}

// Vector3 and Vector3Int alike: members "x", "y", "z".
template <class V> void ReadXYZ(JsonReader& reader, const char* name, V& out) {
    if (!ObjectMember(reader, name)) return;
    JsonReader child = reader.Child(name);
    ReadNumber(child, "x", out.x);
    ReadNumber(child, "y", out.y);
    ReadNumber(child, "z", out.z);
}
void ReadVector3(JsonReader& reader, const char* name, Vector3& out) { ReadXYZ(reader, name, out); }
void ReadVector3Int(JsonReader& reader, const char* name, Vector3Int& out) { ReadXYZ(reader, name, out); }

void ReadQuaternion(JsonReader& reader, const char* name, Quaternion& out) {
    if (!ObjectMember(reader, name)) return;
    JsonReader child = reader.Child(name);
    ReadNumber(child, "x", out.x);
    ReadNumber(child, "y", out.y);
    ReadNumber(child, "z", out.z);
    ReadNumber(child, "w", out.w);
}

// Visits the elements of an array member; a non-array is an error.
template <class Fn> void ReadList(JsonReader& reader, const char* name, Fn fn) {
    const Json* member = reader.Get(name);
    if (!member) return;
    if (!member->is_array()) {
        reader.Fail(name, "should be an array");
        return;
    }
    for (size_t i = 0; i < member->size() && reader.Ok(); ++i) {
        const Json& element = (*member)[i];
        JsonReader item = reader.Element(element, i, name);
        if (!element.is_object()) {
            item.Fail("", "should be an object");
            return;
        }
        fn(item);
    }
}

const char* const kMatrixNames[4][4] = {
    {"e00", "e01", "e02", "e03"},
    {"e10", "e11", "e12", "e13"},
    {"e20", "e21", "e22", "e23"},
    {"e30", "e31", "e32", "e33"},
};

}  // namespace

Json MatrixToJson(const Matrix4x4& m) {
    Json out = Json::object();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out[kMatrixNames[row][col]] = m.At(row, col);
    return out;
}

bool ReadMatrix(JsonReader& reader, const char* name, Matrix4x4& out) {
    if (!ObjectMember(reader, name)) return reader.Ok();
    JsonReader child = reader.Child(name);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) ReadNumber(child, kMatrixNames[row][col], out.At(row, col));
    return reader.Ok();
}

std::optional<MapData> MapData::Parse(const std::string& text, const std::string& where) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        Log::Error(where, ": map text is not valid JSON (", error, ")");
        return std::nullopt;
    }
    JsonReader reader(*json, where);
    if (!reader.IsObject()) {
        Log::Error(where, ": map text should be a JSON object");
        return std::nullopt;
    }

    MapData data;
    reader.Read("WorldIndex", data.WorldIndex);
    reader.Read("StageIndex", data.StageIndex);
    reader.Read("MapIndex", data.MapIndex);
    ReadVector2(reader, "StartingPoint", data.StartingPoint);
    ReadList(reader, "tiles", [&](JsonReader& item) {
        WorldTile tile;
        ReadVector3Int(item, "LocalPlace", tile.LocalPlace);
        ReadVector3(item, "WorldLocation", tile.WorldLocation);
        ReadMatrix(item, "Matrix", tile.Matrix);
        item.Read("TileName", tile.TileName);
        item.Read("TileLayerIndex", tile.TileLayerIndex);
        item.Read("Name", tile.Name);
        data.tiles.push_back(std::move(tile));
    });
    ReadList(reader, "Objects", [&](JsonReader& item) {
        ObjectInfo info;
        item.Read("layerIndex", info.layerIndex);
        item.Read("name", info.name);
        item.Read("flag", info.flag);
        ReadVector2(item, "position", info.position);
        ReadQuaternion(item, "rotation", info.rotation);
        ReadVector2(item, "scale", info.scale);
        data.Objects.push_back(std::move(info));
    });
    if (!reader.Ok()) {
        Log::Error(reader.Error());
        return std::nullopt;
    }
    return data;
}

std::string MapData::ToText() const {
    // Floats are written in their shortest form ("0.1", not "0.10000000149011612").
    auto number = [](float v) { return Json(std::stod(FlagText::FormatFloat(v))); };
    auto vec2 = [&](Vector2 v) { return Json{{"x", number(v.x)}, {"y", number(v.y)}}; };
    std::string out = "{\"WorldIndex\":" + std::to_string(WorldIndex) + ",\"StageIndex\":" + std::to_string(StageIndex) +
                      ",\"MapIndex\":" + std::to_string(MapIndex) + ",\"StartingPoint\":" + DumpJson(vec2(StartingPoint)) +
                      ",\n\"tiles\":[";
    for (size_t i = 0; i < tiles.size(); ++i) {
        const WorldTile& t = tiles[i];
        Json item = Json::object();
        item["LocalPlace"] = Json{{"x", t.LocalPlace.x}, {"y", t.LocalPlace.y}, {"z", t.LocalPlace.z}};
        if (!(t.Matrix == Matrix4x4::Zero())) item["Matrix"] = MatrixToJson(t.Matrix);
        item["TileName"] = t.TileName;
        item["TileLayerIndex"] = t.TileLayerIndex;
        out += (i ? ",\n" : "\n") + DumpJson(item);
    }
    out += "\n],\n\"Objects\":[";
    for (size_t i = 0; i < Objects.size(); ++i) {
        const ObjectInfo& o = Objects[i];
        Json item = Json::object();
        item["layerIndex"] = o.layerIndex;
        item["name"] = o.name;
        item["flag"] = o.flag;
        item["position"] = vec2(o.position);
        item["rotation"] = Json{{"x", number(o.rotation.x)}, {"y", number(o.rotation.y)}, {"z", number(o.rotation.z)},
                                {"w", number(o.rotation.w)}};
        item["scale"] = vec2(o.scale);
        out += (i ? ",\n" : "\n") + DumpJson(item);
    }
    out += "\n]}\n";
    return out;
}

}  // namespace hamroll
