#include "game/map/MapData.h"

#include <array>
#include <cmath>
#include <cstdint>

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

// The one-pass read of a map text: the parser's events fill the record directly, without the
// JSON tree in between. It takes a text only where the tree reader would read it the same way;
// on anything else (broken JSON, a value of the wrong type, a number out of range, a member
// written twice, whose last value the tree would keep) it gives up and the tree reader reads
// the text again and names the fault.
class QuickMapReader {
public:
    explicit QuickMapReader(MapData& data) : data_(data) { stack_.reserve(kDepth); }

    bool null() { return Scalar(Json()); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(Json(value)); }
    bool binary(Json::binary_t&) { return false; }

    bool string(std::string& text) {
        if (skip_ > 0) return true;
        const Field* field = ValueField();
        if (!field) return !Refused();
        if (field->kind != Kind::Text) return false;
        *static_cast<std::string*>(field->target) = text;
        return true;
    }

    bool key(std::string& name) {
        if (skip_ > 0) return true;
        Frame& top = stack_.back();
        top.next = -1;
        for (int i = 0; i < top.count; ++i) {
            if (name != top.fields[i].name) continue;
            if (top.seen & (1u << i)) return false;
            top.seen |= 1u << i;
            top.next = i;
            break;
        }
        return true;
    }

    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty()) return OpenRoot(), true;
        Frame& top = stack_.back();
        if (top.list == Kind::Tiles) return OpenTile(data_.tiles.emplace_back()), true;
        if (top.list == Kind::Objects) return OpenObject(data_.Objects.emplace_back()), true;
        if (top.next < 0) return skip_ = 1, true;
        const Field field = top.fields[top.next];
        return OpenNumbers(field);
    }

    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty() || stack_.back().list != Kind::None) return false;
        Frame& top = stack_.back();
        if (top.next < 0) return skip_ = 1, true;
        const Kind kind = top.fields[top.next].kind;
        if (kind != Kind::Tiles && kind != Kind::Objects) return false;
        Push().list = kind;
        return true;
    }

    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // What a member holds. Int is a whole number; Cell (whole) and Float members are
    // coordinates, kept within +-kMaxCoordinate. Tiles and Objects are the two lists.
    enum class Kind { None, Int, Cell, Float, Text, Vector2, Vector3, Vector3Int, Quaternion, Matrix, Tiles, Objects };
    struct Field {
        const char* name;
        Kind kind;
        void* target;
    };
    // An object being read (its members, those met so far, the one whose value comes next, -1
    // for one nobody reads) or a list (`list` says of what). Only the first `count` fields are
    // set: one is stacked for every tile and vector, so the rest are not cleared.
    struct Frame {
        Frame() {}
        std::array<Field, 16> fields;
        int count = 0;
        std::uint32_t seen = 0;
        int next = -1;
        Kind list = Kind::None;
        void Add(const char* name, Kind kind, void* target) { fields[count++] = {name, kind, target}; }
    };
    // Root, list, record, vector: deeper objects are skipped, not stacked.
    static constexpr std::size_t kDepth = 4;

    Frame& Push() { return stack_.emplace_back(); }
    bool Close() {
        if (skip_ > 0) --skip_;
        else stack_.pop_back();
        return true;
    }

    // A value where no object frame takes one: the text itself, or an element of a list.
    bool Refused() const { return stack_.empty() || stack_.back().list != Kind::None; }
    // The member the coming value is read into; null when nobody reads it (or it is refused).
    const Field* ValueField() const {
        if (Refused() || stack_.back().next < 0) return nullptr;
        return &stack_.back().fields[stack_.back().next];
    }

    bool Scalar(const Json& value) {
        if (skip_ > 0) return true;
        const Field* field = ValueField();
        if (!field) return !Refused();
        if (value.is_null()) return true;  // null reads as missing
        switch (field->kind) {
            case Kind::Int: return Number(value, *static_cast<int*>(field->target), false);
            case Kind::Cell: return Number(value, *static_cast<int*>(field->target), true);
            case Kind::Float: return Number(value, *static_cast<float*>(field->target), true);
            default: return false;
        }
    }
    template <class T> static bool Number(const Json& value, T& out, bool coordinate) {
        T read = out;
        std::string problem;
        if (!JsonReader::Convert(value, read, problem)) return false;
        if (coordinate && std::fabs(static_cast<double>(read)) > kMaxCoordinate) return false;
        out = read;
        return true;
    }

    void OpenRoot() {
        Frame& f = Push();
        f.Add("WorldIndex", Kind::Int, &data_.WorldIndex);
        f.Add("StageIndex", Kind::Int, &data_.StageIndex);
        f.Add("MapIndex", Kind::Int, &data_.MapIndex);
        f.Add("StartingPoint", Kind::Vector2, &data_.StartingPoint);
        f.Add("tiles", Kind::Tiles, nullptr);
        f.Add("Objects", Kind::Objects, nullptr);
    }
    void OpenTile(WorldTile& tile) {
        Frame& f = Push();
        f.Add("LocalPlace", Kind::Vector3Int, &tile.LocalPlace);
        f.Add("WorldLocation", Kind::Vector3, &tile.WorldLocation);
        f.Add("Matrix", Kind::Matrix, &tile.Matrix);
        f.Add("TileName", Kind::Text, &tile.TileName);
        f.Add("TileLayerIndex", Kind::Int, &tile.TileLayerIndex);
        f.Add("Name", Kind::Text, &tile.Name);
    }
    void OpenObject(ObjectInfo& info) {
        Frame& f = Push();
        f.Add("layerIndex", Kind::Int, &info.layerIndex);
        f.Add("name", Kind::Text, &info.name);
        f.Add("flag", Kind::Text, &info.flag);
        f.Add("position", Kind::Vector2, &info.position);
        f.Add("rotation", Kind::Quaternion, &info.rotation);
        f.Add("scale", Kind::Vector2, &info.scale);
    }
    // The object value of a vector, rotation or matrix member; false for any other member.
    bool OpenNumbers(const Field& field) {
        switch (field.kind) {
            case Kind::Vector2: {
                auto* v = static_cast<Vector2*>(field.target);
                Frame& f = Push();
                f.Add("x", Kind::Float, &v->x);
                f.Add("y", Kind::Float, &v->y);
                return true;
            }
            case Kind::Vector3: return OpenXYZ(*static_cast<Vector3*>(field.target), Kind::Float), true;
            case Kind::Vector3Int: return OpenXYZ(*static_cast<Vector3Int*>(field.target), Kind::Cell), true;
            case Kind::Quaternion: {
                auto* q = static_cast<Quaternion*>(field.target);
                Frame& f = OpenXYZ(*q, Kind::Float);
                f.Add("w", Kind::Float, &q->w);
                return true;
            }
            case Kind::Matrix: {
                auto* m = static_cast<Matrix4x4*>(field.target);
                Frame& f = Push();
                for (int row = 0; row < 4; ++row)
                    for (int col = 0; col < 4; ++col) f.Add(kMatrixNames[row][col], Kind::Float, &m->At(row, col));
                return true;
            }
            default: return false;
        }
    }
    template <class V> Frame& OpenXYZ(V& v, Kind kind) {
        Frame& f = Push();
        f.Add("x", kind, &v.x);
        f.Add("y", kind, &v.y);
        f.Add("z", kind, &v.z);
        return f;
    }

    MapData& data_;
    std::vector<Frame> stack_;
    int skip_ = 0;  // depth inside a member nobody reads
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
    MapData data;
    QuickMapReader quick(data);
    if (Json::sax_parse(text, &quick)) return data;
    return ParseTree(text, where);
}

std::optional<MapData> MapData::ParseTree(const std::string& text, const std::string& where) {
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
