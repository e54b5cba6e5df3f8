/*
 * Loads the object and tile catalogues once, when the library is constructed, and afterwards
 * serves lookups by name from them. Maps are handled separately: LoadStage or LoadAllStage
 * replaces the current level list, and GetNextLevelData then hands out copies in list order
 * through a shared cursor. LoadAllStage also keeps one break map outside that list. A bad
 * catalogue entry or map text costs a log line and that one item, while a catalogue that fails to
 * load leaves its table empty without stopping construction.
 */
#include "game/map/MapLibrary.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace hamroll {

namespace {

constexpr const char* kTileCatalogue = "MapLibrary/MapLibrary_Tile";
constexpr const char* kObjectCatalogue = "MapLibrary/MapLibrary_Object";
// LoadAllStage treats these stages differently: the boss stage is kept out of the shuffle and goes
// last, the extra stage is shuffled in with stages 1 to 3, and the break stage supplies a single
// map that never enters the level list.
constexpr int kBossStage = 4;
constexpr int kExtraStage = 5;
constexpr int kBreakStage = 7;

// Version of the tile and object catalogues' format.
constexpr int kCatalogueVersion = 1;

// Returns nullopt both when the resource has no text and when its JSON or version is refused; only
// the second case is logged here. Callers just return, so their table stays empty.
std::optional<Json> LoadCatalogue(const std::string& resource) {
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<Json> json = ParseVersionedJson(*text, resource, kCatalogueVersion, &error);
    if (!json) Log::Error(error, "; catalogue not read");
    return json;
}

// Logs why an entry at `pointer` is skipped: its first bad value, or that it is no object.
void SkipEntry(const JsonReader& entry, const std::string& resource, const std::string& pointer) {
    Log::Error(entry.Ok() ? resource + " at " + pointer + ": should be an object" : entry.Error(), "; entry skipped");
}

// Matches the exact spelling, case included. On any other text `out` is untouched, so the tile
// keeps the collider type it already had.
bool ReadCollider(const std::string& text, Tile::ColliderType& out) {
    if (text == "None") out = Tile::ColliderType::None;
    else if (text == "Sprite") out = Tile::ColliderType::Sprite;
    else if (text == "Grid") out = Tile::ColliderType::Grid;
    else return false;
    return true;
}

}  // namespace

MapLibrary::MapLibrary() : MapLibrary(kTileCatalogue, kObjectCatalogue) {}

MapLibrary::MapLibrary(const std::string& tileCatalogue, const std::string& objectCatalogue) {
    TableInitialize(objectCatalogue);
    GenerateTilemapLibrary(tileCatalogue);
}

MapLibrary::~MapLibrary() = default;

std::string MapLibrary::StageFolder(int world, int stage) {
    return "Maps/World" + std::to_string(world) + "/Stage" + std::to_string(stage) + "/";
}

// Names one map resource rather than a folder: world 2 gives "Maps/World2/Stage7/W2_S7M1".
std::string MapLibrary::BreakMapPath(int world) {
    std::string w = std::to_string(world);
    std::string s = std::to_string(kBreakStage);
    return StageFolder(world, kBreakStage) + "W" + w + "_S" + s + "M1";
}

void MapLibrary::TableInitialize(const std::string& resource) {
    std::optional<Json> json = LoadCatalogue(resource);
    if (!json) return;
    JsonReader reader(*json, resource);
    const Json* list = reader.Get("ObjectList");
    if (!list || !list->is_array()) {
        Log::Error(resource, " at /ObjectList: should be an array");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // A reader of its own for each entry, so one bad entry is skipped without ending the read.
        const std::string at = "/ObjectList/" + std::to_string(i);
        JsonReader item((*list)[i], resource, at);
        ObjectLibraryContent entry;
        item.Read("UniqueName", entry.UniqueName);
        item.Read("EditorObjectName", entry.EditorObjectName);
        item.Read("EditorObjectSprite", entry.EditorObjectSprite);
        item.Read("ObjectTemplate", entry.Template);
        if (const Json* flags = item.Get("EditorFlags")) {
            if (!flags->is_object()) item.Fail("EditorFlags", "should be an object");
            else
                for (auto it = flags->begin(); it != flags->end(); ++it) {
                    if (!it->is_string()) item.Child("EditorFlags").Fail(it.key(), "should be a text");
                    else entry.EditorFlags.push_back({it.key(), it->get<std::string>()});
                }
        }
        // Tested only after all the reads, because the reader remembers a failure; a half-filled
        // entry is dropped here before it can reach either table.
        if (!item.IsObject() || !item.Ok()) {
            SkipEntry(item, resource, at);
            continue;
        }
        if (entry.UniqueName.empty()) {
            Log::Error(resource, " at /ObjectList/", i, ": UniqueName is missing");
            continue;
        }
        // A repeated name would make one of the two objects unreachable; keep the first
        // and say so, rather than losing the whole table.
        if (objectTable_.count(entry.UniqueName)) {
            Log::Error(resource, " at /ObjectList/", i, ": UniqueName \"", entry.UniqueName,
                       "\" is already used; this entry is ignored");
            continue;
        }
        // An entry without a template uses its own unique name as the template name, so
        // objectTable_ never maps to an empty text.
        if (entry.Template.empty()) entry.Template = entry.UniqueName;
        // Must come before the push_back below, which moves the strings out of `entry`.
        objectTable_[entry.UniqueName] = entry.Template;
        objectSet_.push_back(std::move(entry));
    }
}

// Flattens the palettes into one table keyed by tile name. Cell positions matter only for deciding
// which tile wins when a name occurs more than once: an earlier palette beats a later one, and
// within a palette the sorted order below decides.
void MapLibrary::GenerateTilemapLibrary(const std::string& resource) {
    std::optional<Json> json = LoadCatalogue(resource);
    if (!json) return;
    JsonReader reader(*json, resource);
    const Json* list = reader.Get("tiles");
    if (!list || !list->is_array()) {
        Log::Error(resource, " at /tiles: should be an array");
        return;
    }
    for (size_t p = 0; p < list->size(); ++p) {
        JsonReader palette = reader.Element((*list)[p], p, "tiles");
        JsonReader grid = palette.Child("TilePalette");
        const Json* cells = grid.Get("cells");
        if (!cells || !cells->is_array()) {
            Log::Error(resource, " at ", grid.Pointer("cells"), ": should be an array");
            continue;
        }
        // The palette's grid, one tile per cell (a later entry in the same cell replaces an
        // earlier one, as painting would), visited x fastest, then y, then z.
        struct Cell { Vector3Int at; Tile tile; };
        std::vector<Cell> painted;
        for (size_t c = 0; c < cells->size(); ++c) {
            const std::string at = grid.Pointer("cells") + "/" + std::to_string(c);
            JsonReader item((*cells)[c], resource, at);
            Cell cell;
            item.Read("x", cell.at.x);
            item.Read("y", cell.at.y);
            item.Read("z", cell.at.z);
            item.Read("name", cell.tile.name);
            item.Read("sprite", cell.tile.sprite);
            std::string color, collider;
            item.Read("color", color);
            item.Read("collider", collider);
            if (!item.IsObject() || !item.Ok()) {
                SkipEntry(item, resource, at);
                continue;
            }
            if (cell.tile.name.empty()) {
                Log::Error(resource, " at ", item.Pointer("name"), ": a tile needs a name");
                continue;
            }
            // A bad colour or collider is reported but, unlike a missing name, does not drop the
            // tile, so maps that use its name can still find it.
            if (!color.empty() && !Color::FromHex(color.c_str(), cell.tile.color)) {
                Log::Error(resource, " at ", item.Pointer("color"), ": \"", color, "\" is not #RRGGBB or #RRGGBBAA");
            }
            if (!collider.empty() && !ReadCollider(collider, cell.tile.colliderType)) {
                Log::Error(resource, " at ", item.Pointer("collider"), ": \"", collider,
                           "\" is not None, Sprite or Grid");
            }
            auto same = std::find_if(painted.begin(), painted.end(), [&](const Cell& o) { return o.at == cell.at; });
            if (same != painted.end()) *same = std::move(cell);
            else painted.push_back(std::move(cell));
        }
        // This order picks the winner among equal names. With one name at (3, 0, 0) and at (0, 1,
        // 0), the tile at (3, 0, 0) is kept, since y is compared before x.
        std::stable_sort(painted.begin(), painted.end(), [](const Cell& a, const Cell& b) {
            return std::tie(a.at.z, a.at.y, a.at.x) < std::tie(b.at.z, b.at.y, b.at.x);
        });
        for (Cell& cell : painted) {
            if (tileDatas_.count(cell.tile.name)) continue;  // the first tile met under a name wins
            // Copied out first because the same emplace call moves cell.tile, name included, into
            // the new Tile. Each Tile has its own allocation, so pointers given out by GetTile
            // survive later growth of the table.
            std::string name = cell.tile.name;
            tileDatas_.emplace(std::move(name), std::make_unique<Tile>(std::move(cell.tile)));
        }
    }
}

// Adds to the end of `into` without clearing it, in the order ListFolder gives, so several folders
// can be gathered into one list.
void MapLibrary::AppendFolder(const std::string& folder, std::vector<MapData>& into) {
    for (const std::string& path : Resources::ListFolder(folder)) {
        std::optional<std::string> text = Resources::LoadText(path);
        if (!text) return;  // an unreadable resource ends this folder; what was read stays
        // A map that cannot be read is left out (one log line), so the rest of the stage plays.
        if (std::optional<MapData> map = MapData::Parse(*text, path)) into.push_back(std::move(*map));
    }
}

void MapLibrary::LoadStage(int world, int stage) {
    UnloadStage();
    currentLevelIndex_ = 0;
    AppendFolder(StageFolder(world, stage), LevelList_);
}

// Builds an adventure run: the maps of stages 1, 2, 3 and 5 in random order, then one boss map.
void MapLibrary::LoadAllStage(int world) {
    UnloadStage();
    currentLevelIndex_ = 0;

    std::vector<MapData> boss;
    AppendFolder(StageFolder(world, kBossStage), boss);

    std::vector<MapData> scratch;
    for (int stage : {1, 2, 3, kExtraStage}) AppendFolder(StageFolder(world, stage), scratch);

    // Draws without replacement, so each map appears exactly once. For maps A, B, C and draws 1,
    // 1, 0 the result is B, C, A. The upper bound shrinks with the list, and the drawn index must
    // stay below it.
    while (!scratch.empty()) {
        int i = Random::Range(0, static_cast<int>(scratch.size()));
        LevelList_.push_back(std::move(scratch[i]));
        scratch.erase(scratch.begin() + i);
    }

    // A missing or unreadable break map leaves adventureBreakMap_ empty, as UnloadStage set it,
    // and GetAdventureBreakData then returns false.
    std::string breakPath = BreakMapPath(world);
    if (std::optional<std::string> text = Resources::LoadText(breakPath))
        adventureBreakMap_ = MapData::Parse(*text, breakPath);

    // Only the first boss map that parsed is used; any others in the folder are discarded.
    if (!boss.empty()) {
        LevelList_.push_back(std::move(boss.front()));
    } else {
        Log::Error(StageFolder(world, kBossStage), ": no boss map; the adventure run ends without one");
    }
}

// Copies the map at the cursor and then advances. At the end it returns false and changes neither
// `data` nor the cursor, so repeated calls keep failing until a stage is loaded again.
bool MapLibrary::GetNextLevelData(MapData& data) {
    if (currentLevelIndex_ >= MapCount()) return false;
    data = LevelList_[currentLevelIndex_++];
    return true;
}

// Random access by index; the cursor of the sequential overload does not move.
bool MapLibrary::GetNextLevelData(MapData& data, int mapindex) {
    if (mapindex < 0 || mapindex >= MapCount()) return false;
    data = LevelList_[mapindex];
    return true;
}

bool MapLibrary::GetAdventureBreakData(MapData& data) {
    if (!adventureBreakMap_) return false;
    data = *adventureBreakMap_;
    return true;
}

const Tile* MapLibrary::GetTile(const std::string& tilename) const {
    auto it = tileDatas_.find(tilename);
    return it == tileDatas_.end() ? nullptr : it->second.get();
}

// Null means either an unknown name or a template that Templates does not have. GetObject does the
// same two lookups but throws, with a message that tells the two cases apart.
const ObjectTemplate* MapLibrary::FindObject(const std::string& uniqueName) const {
    auto it = objectTable_.find(uniqueName);
    if (it == objectTable_.end()) return nullptr;
    return Templates::Get(it->second);
}

const ObjectTemplate& MapLibrary::GetObject(const std::string& uniqueName) const {
    auto it = objectTable_.find(uniqueName);
    if (it == objectTable_.end()) throw MapObjectError("\"" + uniqueName + "\" is not in the object catalogue");
    const ObjectTemplate* tmpl = Templates::Get(it->second);
    if (!tmpl) throw MapObjectError("template \"" + it->second + "\" of \"" + uniqueName + "\" is not loaded");
    return *tmpl;
}

// Drops the maps but keeps both catalogues. It does not reset currentLevelIndex_, so each loader
// sets that to 0 itself after calling this.
void MapLibrary::UnloadStage() {
    LevelList_.clear();
    adventureBreakMap_.reset();
    Resources::ReleaseUnused();
}

}  // namespace hamroll
