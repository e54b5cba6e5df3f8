/*
 * Checks how maps and their catalogues get from JSON files to the game. A MapLibrary reads the
 * tile and object catalogues when it is constructed; LoadStage or LoadAllStage then fills a list
 * of maps, which GetNextLevelData hands out in order or by index. MapData turns one map's text
 * into a record and back, with a quick one-pass reader that must agree with the slower tree
 * reader. Bad input is logged and skipped in the smallest piece possible, a cell, an entry or a
 * map, so that the rest still loads. Since the constructor reads the catalogues, the files and the
 * resource root must be in place before a library is made.
 */
#include "game/map/MapLibrary.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// A map text whose only distinguishing mark is its StartingPoint.x.
std::string MapText(int id) { return R"({"StartingPoint":{"x":)" + std::to_string(id) + R"(,"y":1}})"; }

// The cells are out of order and the names repeat on purpose: Grass stands at three places over
// both palettes and Rock at two, which leaves three different names.
constexpr const char* kTiles = R"({"version":1,"tiles":[
  {"label":"A","TilePalette":{"cells":[
    {"x":1,"y":0,"name":"Grass","sprite":"A/GrassLate"},
    {"x":0,"y":1,"name":"Rock","sprite":"A/RockUpper"},
    {"x":5,"y":0,"name":"Rock","sprite":"A/RockLower","collider":"None"},
    {"x":0,"y":0,"name":"Grass","sprite":"A/Grass","color":"#FF000080"}]}},
  {"label":"B","TilePalette":{"cells":[
    {"x":0,"y":0,"name":"Grass","sprite":"B/Grass"},
    {"x":1,"y":0,"name":"Sand","sprite":"B/Sand"}]}}]})";

// Door gives no template, to exercise the default of using its unique name.
constexpr const char* kObjects = R"({"version":1,"ObjectList":[
  {"UniqueName":"Key","ObjectTemplate":"KeyTemplate"},
  {"UniqueName":"Door"}]})";

class MapLibraryTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The root points at the temporary folder before a test can make a library, so these tests
        // read the two small catalogues here and not the shipped ones.
        Resources::SetRoot(root_.path());
        root_.Write("Lib/Tiles.json", kTiles);
        root_.Write("Lib/Objects.json", kObjects);
    }
    void WriteMap(int world, int stage, int n, const std::string& text) const {
        // World 2, stage 1, map 3 becomes Maps/World2/Stage1/W2_S1M3.json. Writing the same
        // numbers again replaces the map.
        root_.Write("Maps/World" + std::to_string(world) + "/Stage" + std::to_string(stage) + "/W" +
                        std::to_string(world) + "_S" + std::to_string(stage) + "M" + std::to_string(n) + ".json",
                    text);
    }
    // A test that wants other catalogues must rewrite the Lib files before calling this.
    std::unique_ptr<MapLibrary> Make() { return std::make_unique<MapLibrary>("Lib/Tiles", "Lib/Objects"); }
    // The StartingPoint.x of every map in play order.
    static std::vector<int> Order(MapLibrary& lib) {
        std::vector<int> ids;
        for (int i = 0; i < lib.MapCount(); ++i) {
            MapData d;
            // Reading by index does not move the library's running index, so listing the order
            // does not use up the maps.
            EXPECT_TRUE(lib.GetNextLevelData(d, i));
            ids.push_back(static_cast<int>(d.StartingPoint.x));
        }
        return ids;
    }
    test::TempDir root_;
};

TEST_F(MapLibraryTest, HandsOutEachMapOnceThenLeavesDataAlone) {
    for (int n = 1; n <= 3; ++n) WriteMap(2, 1, n, MapText(n));
    auto lib = Make();
    lib->LoadStage(2, 1);
    ASSERT_EQ(lib->MapCount(), 3);
    MapData data;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(lib->GetNextLevelData(data));
        // The index counts the maps handed out, so after the first map it is 1, the position of
        // the next one.
        EXPECT_EQ(lib->CurrentLevelIndex(), n);
        EXPECT_EQ(data.StartingPoint.x, n);
    }
    // A marker value: when the list has run out the call must return false and leave the record
    // alone, with the third map's starting point still in it.
    data.MapIndex = 77;
    EXPECT_FALSE(lib->GetNextLevelData(data));
    EXPECT_EQ(data.MapIndex, 77);
    EXPECT_EQ(data.StartingPoint.x, 3);
    EXPECT_EQ(lib->CurrentLevelIndex(), 3);

    // By index: any map, the running index untouched; outside the list nothing.
    ASSERT_TRUE(lib->GetNextLevelData(data, 0));
    EXPECT_EQ(data.StartingPoint.x, 1);
    // With three maps the valid indexes are 0 to 2, so 3 and -1 are the nearest misses on either
    // side.
    EXPECT_FALSE(lib->GetNextLevelData(data, 3));
    EXPECT_FALSE(lib->GetNextLevelData(data, -1));
    EXPECT_EQ(lib->CurrentLevelIndex(), 3);

    // Loading again starts over; the tutorial is stage 0 of world 1.
    WriteMap(1, 0, 1, MapText(10));
    lib->LoadStage(1, 0);
    // Loading replaces the list and puts the index back to 0, from 3 after the stage before.
    EXPECT_EQ(lib->CurrentLevelIndex(), 0);
    EXPECT_EQ(Order(*lib), std::vector<int>{10});
    // A missing folder gives an empty list rather than leaving the previous stage in place.
    lib->LoadStage(9, 3);  // no such folder
    EXPECT_EQ(lib->MapCount(), 0);
    EXPECT_FALSE(lib->GetNextLevelData(data));
}

TEST_F(MapLibraryTest, AdventureShufflesActAndExtraMapsAndEndsOnTheBoss) {
    // 20 maps over stages 1, 2, 3 and 5; the boss map and the break map kept apart.
    int id = 0;
    // The maps are numbered straight through, so stage 1 has 1 to 5 and stage 5 has 16 to 20. Each
    // StartingPoint.x then tells which map came out.
    for (int stage : {1, 2, 3, 5})
        for (int n = 1; n <= 5; ++n) WriteMap(3, stage, n, MapText(++id));
    WriteMap(3, 4, 1, MapText(100));
    WriteMap(3, 4, 2, MapText(101));  // only the first boss map is used
    WriteMap(3, 7, 1, MapText(200));
    WriteMap(3, 6, 1, MapText(300));  // cutscene backdrops are not part of the run

    auto lib = Make();
    // The shuffle happens inside LoadAllStage, so the seed must be set before that call.
    Random::Seed(1);
    lib->LoadAllStage(3);
    std::vector<int> first = Order(*lib);
    // The 20 shuffled maps and one boss map. The second boss map, the backdrop and the break map
    // are not in the list.
    ASSERT_EQ(first.size(), 21u);
    EXPECT_EQ(first.back(), 100);
    // Everything but the boss, sorted, must be exactly 1 to 20, which shows that the shuffle
    // neither loses nor repeats a map.
    std::vector<int> sorted(first.begin(), first.end() - 1);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i + 1);
    MapData breakMap;
    // The break map comes from a call of its own and does not move the running index.
    ASSERT_TRUE(lib->GetAdventureBreakData(breakMap));
    EXPECT_EQ(breakMap.StartingPoint.x, 200);
    EXPECT_EQ(lib->CurrentLevelIndex(), 0);

    Random::Seed(2);
    lib->LoadAllStage(3);
    std::vector<int> second = Order(*lib);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.back(), 100);
    Random::Seed(1);
    lib->LoadAllStage(3);
    EXPECT_EQ(Order(*lib), first);  // the same seed replays the same run

    lib->UnloadStage();
    // Unloading drops the maps and the break map together.
    EXPECT_EQ(lib->MapCount(), 0);
    EXPECT_FALSE(lib->GetAdventureBreakData(breakMap));
}

TEST_F(MapLibraryTest, BrokenMapTextIsLoggedOnceAndTheStageGoesOn) {
    struct Case { const char* what; std::string text; };
    // Some of these values are valid JSON and still refused. 1e39 fits a double but not a float,
    // whose limit is about 3.4e38, and 1e10 is past the int maximum of 2147483647. A position of
    // 3e7 and a cell of 2147483647 do fit their types but lie far outside any room.
    const Case cases[] = {
        {"not JSON", "{\"StartingPoint\": {\"x\": 1,"},
        {"not an object", "[1, 2]"},
        {"string for a number", R"({"StartingPoint":{"x":"left","y":1}})"},
        {"vector as a number", R"({"StartingPoint":4})"},
        {"tiles not a list", R"({"tiles":{"TileName":"A"}})"},
        {"tile layer as text", R"({"tiles":[{"TileName":"A","TileLayerIndex":"main"}]})"},
        {"object not an object", R"({"Objects":[3]})"},
        {"flag as a number", R"({"Objects":[{"name":"Key","flag":5}]})"},
        {"matrix element as text", R"({"tiles":[{"Matrix":{"e00":"one"}}]})"},
        // Numbers the game cannot hold: beyond double, float or int, or far outside the room.
        {"number beyond double", R"({"StartingPoint":{"x":1e400,"y":1}})"},
        {"position beyond float", R"({"Objects":[{"name":"Key","position":{"x":1e39,"y":0}}]})"},
        {"rotation beyond float", R"({"Objects":[{"name":"Key","rotation":{"x":0,"y":0,"z":-1e39,"w":1}}]})"},
        {"absurd position", R"({"Objects":[{"name":"Key","position":{"x":0,"y":3e7}}]})"},
        {"tile layer beyond int", R"({"tiles":[{"TileName":"A","TileLayerIndex":1e10}]})"},
        {"cell beyond int", R"({"tiles":[{"TileName":"A","LocalPlace":{"x":1e10,"y":0,"z":0}}]})"},
        {"fractional cell", R"({"tiles":[{"TileName":"A","LocalPlace":{"x":0.5,"y":0,"z":0}}]})"},
        {"absurd cell", R"({"tiles":[{"TileName":"A","LocalPlace":{"x":2147483647,"y":0,"z":0}}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The broken map stands between two good ones, so the test sees that loading goes on past
        // it and keeps the order. The next case overwrites the same three files.
        WriteMap(4, 2, 1, MapText(1));
        WriteMap(4, 2, 2, c.text);
        WriteMap(4, 2, 3, MapText(3));
        auto lib = Make();
        LogCapture log;
        lib->LoadStage(4, 2);
        // The error is counted before any map is asked for: maps are parsed when the stage loads,
        // and a broken one does not get into the list.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Maps/World4/Stage2/W4_S2M2")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(Order(*lib), (std::vector<int>{1, 3}));
    }
}

TEST_F(MapLibraryTest, MapTextRoundTripsAndMissingMembersKeepDefaults) {
    MapData map;
    map.WorldIndex = 2;
    map.StartingPoint = {3.5f, 4.5f};
    WorldTile tile;
    tile.LocalPlace = {4, 7, 0};
    // A quarter turn with x mirrored puts values off the diagonal and a sign into the matrix, so
    // swapped or dropped elements would show in the comparison.
    tile.Matrix = Matrix4x4::TRS({0, 0, 0}, Quaternion::AngleZ(90), {-1, 1, 1});
    tile.TileName = "W1_Ground_T";
    tile.TileLayerIndex = 2;
    map.tiles.push_back(tile);
    ObjectInfo info;
    info.name = "Door";
    info.flag = "Door!-1";
    info.position = {9.5f, 1.5f};
    info.rotation = Quaternion::AngleZ(45);
    info.scale = {2, 1};
    map.Objects.push_back(info);

    std::optional<MapData> back = MapData::Parse(map.ToText(), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StartingPoint, map.StartingPoint);
    ASSERT_EQ(back->tiles.size(), 1u);
    EXPECT_EQ(back->tiles[0].LocalPlace, tile.LocalPlace);
    EXPECT_EQ(back->tiles[0].Matrix, tile.Matrix);
    EXPECT_EQ(back->tiles[0].TileName, tile.TileName);
    EXPECT_EQ(back->tiles[0].TileLayerIndex, 2);
    ASSERT_EQ(back->Objects.size(), 1u);
    EXPECT_EQ(back->Objects[0].flag, "Door!-1");
    EXPECT_EQ(back->Objects[0].rotation, info.rotation);
    EXPECT_EQ(back->Objects[0].scale, info.scale);

    // Row 0, column 3 is the x translation.
    auto json = ParseJson(R"({"tiles":[{"TileName":"A","Matrix":{"e03":2,"e00":1,"e11":1,"e22":1,"e33":1}}],
                              "Objects":[{"name":"Key"}]})");
    std::optional<MapData> sparse = MapData::Parse(DumpJson(*json), "sparse");
    ASSERT_TRUE(sparse);
    // The element names give row, then column, so e03 lands in the x translation.
    EXPECT_EQ(sparse->tiles[0].Matrix.GetPosition().x, 2);
    EXPECT_EQ(sparse->tiles[0].TileLayerIndex, 0);
    // The defaults are the neutral values, scale 1 and the identity rotation. Zeros would make an
    // object without these members vanish.
    EXPECT_EQ(sparse->Objects[0].scale, (Vector2{1, 1}));
    EXPECT_EQ(sparse->Objects[0].rotation, Quaternion::Identity());
    EXPECT_TRUE(sparse->Objects[0].flag.empty());
    EXPECT_FALSE(MapData().tiles.size() || MapData().Objects.size());
    EXPECT_FALSE(MapData::Parse("{}", "empty")->tiles.size());
}

// The one-pass read and the tree read give the same record for every text: the quick one
// where it takes the text, the tree one (and its error line) where it does not.
TEST_F(MapLibraryTest, OnePassReadAgreesWithTheTreeRead) {
    // No expected record is written down for these texts. The test asks that both readers agree,
    // so a text that both refuse passes too, provided they log the same lines.
    const char* texts[] = {
        // nulls read as missing, members nobody reads are passed over however deep
        R"({"StartingPoint":null,"tiles":[{"TileName":null,"LocalPlace":{"x":null,"y":2,"z":0}}],"Objects":null})",
        R"({"note":{"tiles":[1,{"a":[[{}]]}],"x":"y"},"tiles":[{"TileName":"A","more":[{"TileName":"B"}]}],"end":[true]})",
        // whole floats for whole numbers, whole numbers for floats, members in any order
        R"({"Objects":[{"scale":{"y":2,"x":-0.5},"layerIndex":2.0,"name":"Key","rotation":{"w":1,"z":0.5}}],
            "tiles":[{"TileLayerIndex":1.0,"LocalPlace":{"x":3.0,"y":-4,"z":0},"Matrix":{"e33":1,"e03":-0.0}}],
            "WorldIndex":3,"StartingPoint":{"y":27.5,"x":2}})",
        // a member written twice: the tree keeps the last value
        R"({"WorldIndex":1,"WorldIndex":null,"Objects":[{"position":{"x":1,"x":2},"name":"A","name":"B"}]})",
        R"({"tiles":[{"TileName":"A"}],"tiles":[]})",
        // refused: wrong types, out of range, broken JSON
        R"({"tiles":[{"TileName":"A"},null]})",
        R"({"Objects":[{"name":"Key","flag":true}]})",
        R"({"tiles":[{"LocalPlace":{"x":0.5}}]})",
        R"({"StartingPoint":{"x":1e5}})",
        R"({"StartingPoint":[1,2]})",
        R"({"tiles":[]} [])",
        "[]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        LogCapture quickLog;
        std::optional<MapData> quick = MapData::Parse(text, "map");
        // The quick reader's lines are copied out before the second capture and the tree read
        // begin, so the two sets cannot mix.
        std::vector<std::string> quickLines;
        for (const auto& line : quickLog.Lines()) quickLines.push_back(line.text);
        LogCapture treeLog;
        std::optional<MapData> tree = MapData::ParseTree(text, "map");
        std::vector<std::string> treeLines;
        for (const auto& line : treeLog.Lines()) treeLines.push_back(line.text);
        EXPECT_EQ(quick, tree);
        EXPECT_EQ(quickLines, treeLines);
    }

    // Every shipped map.
    namespace fs = std::filesystem;
    int maps = 0;
    for (const auto& entry : fs::recursive_directory_iterator(test::AssetsDir() / "Maps")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Opened in binary so that the text reaches both readers byte for byte, without line
        // ending conversion.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<MapData> quick = MapData::Parse(text, entry.path().string());
        // Needed ahead of the comparison: two refusals would compare equal, and a shipped map must
        // actually load.
        ASSERT_TRUE(quick) << entry.path();
        EXPECT_EQ(quick, MapData::ParseTree(text, entry.path().string())) << entry.path();
        ++maps;
    }
    // Without this the loop would pass on an empty folder.
    EXPECT_GT(maps, 0);
}

TEST_F(MapLibraryTest, FirstTileOfANameWins) {
    auto lib = Make();
    // Palette A visits (0,0) before (1,0) and row 0 before row 1; palette B comes later.
    ASSERT_NE(lib->GetTile("Grass"), nullptr);
    // The file lists (1,0) first, but cells are taken row by row and then by column, so (0,0)
    // wins. Palette B's Grass comes too late.
    EXPECT_EQ(lib->GetTile("Grass")->sprite, "A/Grass");
    // The last two hex digits are the alpha: 80 is 128, so 128/255.
    EXPECT_EQ(lib->GetTile("Grass")->color, (Color{1, 0, 0, 128 / 255.0f}));
    // Rock at (5,0) beats Rock at (0,1), because the lower row counts before the smaller column.
    EXPECT_EQ(lib->GetTile("Rock")->sprite, "A/RockLower");
    EXPECT_EQ(lib->GetTile("Rock")->colliderType, Tile::ColliderType::None);
    EXPECT_EQ(lib->GetTile("Sand")->sprite, "B/Sand");
    EXPECT_EQ(lib->GetTile("Nothing"), nullptr);
    // Counts different names, not the six cells.
    EXPECT_EQ(lib->TileCount(), 3);
}

TEST_F(MapLibraryTest, ObjectLookupNamesTheMissingPiece) {
    root_.Write("Lib/Objects.json", R"({"version":1,"ObjectList":[{"UniqueName":"Key","ObjectTemplate":"KeyTemplate"},
        {"UniqueName":"Door"}, {"UniqueName":"Key","ObjectTemplate":"Other"}]})");
    LogCapture log;
    auto lib = Make();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Key\" is already used"));
    // The first Key stays with its template and the repeated one is dropped, leaving Key and Door.
    ASSERT_EQ(lib->ObjectSet().size(), 2u);
    EXPECT_EQ(lib->ObjectSet()[1].Template, "Door");  // template name defaults to the unique name

    // GetObject throws both for a name that is not listed and for one whose template is absent,
    // while FindObject answers null and does not throw.
    EXPECT_THROW(lib->GetObject("Ghost"), MapObjectError);
    EXPECT_THROW(lib->GetObject("Key"), MapObjectError);  // listed, template not loaded yet
    EXPECT_EQ(lib->FindObject("Key"), nullptr);
    // The template is looked up at each request and not when the library is built, so the same
    // library finds it once it has been added.
    Templates::Add("KeyTemplate", Json::object());
    EXPECT_EQ(lib->GetObject("Key").name, "KeyTemplate");
    EXPECT_EQ(lib->FindObject("Key"), Templates::Get("KeyTemplate"));
    // Templates are kept globally, outside the library, so the one added here is removed again.
    Templates::Clear();
}

TEST_F(MapLibraryTest, ABadEntryIsSkippedAndTheRestOfTheCatalogueKept) {
    root_.Write("Lib/Tiles.json", R"({"version":1,"tiles":[{"TilePalette":{"cells":[
        {"x":"one","y":0,"name":"Broken","sprite":"A/Broken"},
        7,
        {"x":1,"y":0,"name":"Grass","sprite":"A/Grass"}]}}]})");
    // An entry is refused as a whole: Door has a good name, but its EditorFlags is a list, so Door
    // is left out. The last entry is sound and is the one that remains.
    root_.Write("Lib/Objects.json", R"({"version":1,"ObjectList":[{"UniqueName":5}, "Key",
        {"UniqueName":"Door","EditorFlags":[]}, {"UniqueName":"Key"}]})");
    LogCapture log;
    auto lib = Make();
    EXPECT_EQ(lib->TileCount(), 1);
    EXPECT_NE(lib->GetTile("Grass"), nullptr);
    ASSERT_EQ(lib->ObjectSet().size(), 1u);
    EXPECT_EQ(lib->ObjectSet()[0].UniqueName, "Key");
    // Two from the tile cells and three from the object entries, one for each refused piece.
    ASSERT_EQ(log.Count(LogLevel::Error), 5);
    // Each place is a path into the JSON with positions counted from 0. A path that ends at the
    // entry itself, as in "cells/1:", means that the entry is not an object.
    for (const char* place : {"Lib/Tiles at /tiles/0/TilePalette/cells/0/x", "Lib/Tiles at /tiles/0/TilePalette/cells/1:",
                              "Lib/Objects at /ObjectList/0/UniqueName", "Lib/Objects at /ObjectList/1:",
                              "Lib/Objects at /ObjectList/2/EditorFlags"})
        EXPECT_TRUE(log.Contains(place)) << place;
}

TEST_F(MapLibraryTest, CataloguesCarryAVersion) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"ObjectList":[{"UniqueName":"Key"}]})", "Lib/Objects at /version: is missing"},
        {R"({"version":2,"ObjectList":[{"UniqueName":"Key"}]})", "Lib/Objects at /version: is 2, newer than 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        root_.Write("Lib/Objects.json", c.text);
        LogCapture log;
        auto lib = Make();
        EXPECT_TRUE(lib->ObjectSet().empty());
        EXPECT_EQ(lib->TileCount(), 3);  // the tile catalogue is its own file
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
    }
}

TEST_F(MapLibraryTest, MissingCataloguesLeaveAnEmptyLibrary) {
    Resources::SetRoot(root_ / "nowhere");
    LogCapture log;
    MapLibrary lib;
    // One error for each of the two catalogues. The constructor still finishes, and the library
    // answers as an empty one.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(lib.TileCount(), 0);
    EXPECT_TRUE(lib.ObjectSet().empty());
}

// The shipped tile catalogue: every world has its palette, and every picture it names exists.
TEST(MapLibraryAssets, EveryWorldHasItsTiles) {
    Resources::SetRoot(test::AssetsDir());
    LogCapture log;
    MapLibrary lib;
    // A refused palette entry would be logged while the library is built, so a clean log means
    // that both shipped catalogues were read in full.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int world = 1; world <= 10; ++world) {
        SCOPED_TRACE(world);
        // Tile names start with the world's number, as in "W3_Ground_T".
        std::string w = "W" + std::to_string(world) + "_";
        for (const char* kind : {"Ground", "Ground_T", "Ground_TBLR", "Floor_S", "Block", "DecoBackA", "DecoFrontB"}) {
            const Tile* tile = lib.GetTile(w + kind);
            ASSERT_NE(tile, nullptr) << w + kind;
            EXPECT_TRUE(Resources::Find(tile->sprite, {".svg"})) << tile->sprite;
        }
        // Floor_M must have no collider, while Ground_TL takes the shape of its grid cell.
        EXPECT_EQ(lib.GetTile(w + "Floor_M")->colliderType, Tile::ColliderType::None);
        EXPECT_EQ(lib.GetTile(w + "Ground_TL")->colliderType, Tile::ColliderType::Grid);
    }
}

}  // namespace
}  // namespace hamroll
