#pragma once
// The maps of a stage and the two catalogues that turn map names into placeable things.
// Created once at start-up (GameData::MapLib) and kept for the whole process.
//
//   "Maps/World{w}/Stage{s}/"          the maps of a stage, play order = folder listing order
//   "Maps/World{w}/Stage7/W{w}_S7M1"   the adventure break map
//   "MapLibrary/MapLibrary_Tile"       tile catalogue: palettes of named tiles
//   "MapLibrary/MapLibrary_Object"     object catalogue: unique name -> object template name
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/tilemap/Tile.h"
#include "game/map/FlagText.h"
#include "game/map/MapData.h"

namespace hamroll {

// Raised by GetObject for a name that is not in the object catalogue, or whose template has
// not been loaded; the stage builder catches it and skips that object.
class MapObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MapLibrary {
public:
    // One entry of the object catalogue.
    struct ObjectLibraryContent {
        std::string UniqueName;        // key used in maps
        std::string EditorObjectName;  // label for authoring
        std::string EditorObjectSprite;
        std::string Template;          // object template name (engine/core/Templates.h)
        // For the map compiler: the flag entries the object's template writes, with the values
        // a freshly placed object has ("EditorFlags": {"Door": "-1"}).
        std::vector<FlagText::Entry> EditorFlags;
    };

    // Loads "MapLibrary/MapLibrary_Tile" and "MapLibrary/MapLibrary_Object".
    MapLibrary();
    // Loads the catalogues from the given resource paths (tests use their own).
    MapLibrary(const std::string& tileCatalogue, const std::string& objectCatalogue);
    ~MapLibrary();
    MapLibrary(const MapLibrary&) = delete;
    MapLibrary& operator=(const MapLibrary&) = delete;

    // The maps of "Maps/World{world}/Stage{stage}/" (stage 0 of world 1 is the tutorial).
    void LoadStage(int world, int stage);
    // The adventure run: acts 1..3 and the extra maps (stage 5) shuffled, the boss map last;
    // the break map kept aside.
    void LoadAllStage(int world);
    // Hands out the next map and counts it; false (data and index untouched) when none is left.
    // Map texts are read when a stage is loaded: a broken one is logged once and left out.
    bool GetNextLevelData(MapData& data);
    // The map at a 0-based index without moving the index (cutscene backdrops).
    bool GetNextLevelData(MapData& data, int mapindex);
    // The adventure break map; false (data untouched) when there is none.
    bool GetAdventureBreakData(MapData& data);
    // The tile of that name, owned by the library; null when unknown.
    const Tile* GetTile(const std::string& tilename) const;
    // The object template under a unique name; throws MapObjectError when there is none.
    const ObjectTemplate& GetObject(const std::string& uniqueName) const;
    // Same lookup without the error: null when unknown or its template is not loaded.
    const ObjectTemplate* FindObject(const std::string& uniqueName) const;
    void UnloadStage();

    int CurrentLevelIndex() const { return currentLevelIndex_; }
    int MapCount() const { return static_cast<int>(LevelList_.size()); }
    const std::vector<ObjectLibraryContent>& ObjectSet() const { return objectSet_; }
    int TileCount() const { return static_cast<int>(tileDatas_.size()); }

    static std::string StageFolder(int world, int stage);
    static std::string BreakMapPath(int world);

private:
    void TableInitialize(const std::string& resource);
    void GenerateTilemapLibrary(const std::string& resource);
    // Appends the maps read from the texts of a folder; a text that cannot be loaded ends the folder.
    void AppendFolder(const std::string& folder, std::vector<MapData>& into);

    std::map<std::string, std::unique_ptr<Tile>> tileDatas_;
    std::vector<MapData> LevelList_;
    std::optional<MapData> adventureBreakMap_;
    std::vector<ObjectLibraryContent> objectSet_;
    std::map<std::string, std::string> objectTable_;  // unique name -> template name
    int currentLevelIndex_ = 0;
};

}  // namespace hamroll
