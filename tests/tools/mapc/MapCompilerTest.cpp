#include "tools/mapc/MapCompiler.h"

#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"
#include "game/map/FlagLayout.h"
#include "tests/support/TestSupport.h"
#include "tools/mapc/MapSourceTree.h"

namespace hamroll {
namespace {

// A source of one map: header, definitions, then a grid whose rows are given from the top
// (y 31) down; rows not given are empty. Lines: 1 world, 2 stage, 3.. the definitions,
// then "map 1", "grid" and the 32 rows.
std::string Source(const std::vector<std::string>& defs, std::vector<std::string> rows, int stage = 1) {
    rows.resize(MapData::RoomHeight, std::string(MapData::RoomWidth, '.'));
    std::string text = "world 1\nstage " + std::to_string(stage) + "\n";
    for (const std::string& d : defs) text += d + "\n";
    text += "map 1\ngrid\n";
    for (const std::string& r : rows) text += r + "\n";
    return text;
}
// The text line of grid row r (0 = top) in a Source with n definition lines.
int RowLine(size_t defs, int r) { return 2 + static_cast<int>(defs) + 2 + r + 1; }

class MapCompilerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        library_ = std::make_unique<MapLibrary>();
        std::string error;
        auto text = Resources::LoadText("MapSource/Legend");
        ASSERT_TRUE(text && legend_.Load(*text, "Legend", &error)) << error;
    }
    std::vector<MapCompiler::Output> Compile(const std::string& source, MapCompiler& compiler) {
        return compiler.Compile(source, "test.map");
    }
    std::unique_ptr<MapLibrary> library_;
    MapLegend legend_;
};

TEST_F(MapCompilerTest, CompilesGridObjectsAndFlagsAndReadsBack) {
    std::vector<std::string> rows(MapData::RoomHeight, std::string(MapData::RoomWidth, '.'));
    rows[27] = "..@..D.S..........";
    rows[28] = "###.----.........#";  // y 3
    rows[29] = "###...............";  // y 2
    rows[31] = "................,.";  // y 0, a background decoration
    std::string source = Source({"D = Door 2", "S = Slime IsGuideOn=true hspeed=-2.50 offset=0,0.25"}, rows) +
                         "place Portal 3.25 10 portalIndex=1 portalDestination=2 rotation=90 scale=2,1\n";
    MapCompiler compiler(*library_, legend_);
    auto maps = Compile(source, compiler);
    ASSERT_TRUE(compiler.Ok()) << compiler.Diagnostics()[0].Text();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].resource, "Maps/World1/Stage1/W1_S1M1");

    // What the game reads back is what was compiled.
    std::optional<MapData> map = MapData::Parse(maps[0].data.ToText(), "compiled");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->StartingPoint, (Vector2{2.5f, 4.5f}));
    EXPECT_EQ(map->WorldIndex, 1);
    EXPECT_EQ(map->MapIndex, 1);

    std::map<std::pair<int, int>, std::string> tiles;
    for (const WorldTile& t : map->tiles) tiles[{t.LocalPlace.x, t.LocalPlace.y}] = t.TileName;
    // Ground joins its neighbours, across the side edges too (the room wraps); floors round
    // their ends.
    EXPECT_EQ(tiles[std::make_pair(0, 3)], "W1_Ground_T");
    EXPECT_EQ(tiles[std::make_pair(17, 3)], "W1_Ground_TBL");
    EXPECT_EQ(tiles[std::make_pair(2, 3)], "W1_Ground_TR");
    EXPECT_EQ(tiles[std::make_pair(1, 2)], "W1_Ground_B");
    EXPECT_EQ(tiles[std::make_pair(2, 2)], "W1_Ground_BR");
    EXPECT_EQ(tiles[std::make_pair(4, 3)], "W1_Floor_L");
    EXPECT_EQ(tiles[std::make_pair(5, 3)], "W1_Floor_M");
    EXPECT_EQ(tiles[std::make_pair(7, 3)], "W1_Floor_R");
    EXPECT_EQ(tiles[std::make_pair(16, 0)], "W1_DecoBackA");
    EXPECT_EQ(tiles.size(), 7u + 4u + 1u);

    struct Expect { const char* name; const char* flag; Vector2 position; };
    const Expect objects[] = {
        {"Door", "Door!2", {5.5f, 4.5f}},
        {"Slime", "Monster_Slime!-2.5,True", {7.5f, 4.75f}},
        {"OneWayPlatform", "", {4.5f, 3.5f}},
        {"OneWayPlatform", "", {5.5f, 3.5f}},
        {"OneWayPlatform", "", {6.5f, 3.5f}},
        {"OneWayPlatform", "", {7.5f, 3.5f}},
        {"Portal", "Portal!1,2,0", {3.25f, 10}},
    };
    ASSERT_EQ(map->Objects.size(), std::size(objects));
    for (size_t i = 0; i < std::size(objects); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map->Objects[i].name, objects[i].name);
        EXPECT_EQ(map->Objects[i].flag, objects[i].flag);
        EXPECT_EQ(map->Objects[i].position, objects[i].position);
    }
    EXPECT_EQ(map->Objects[6].scale, (Vector2{2, 1}));
    EXPECT_NEAR(map->Objects[6].rotation.AngleZDegrees(), 90, 1e-3);
    EXPECT_EQ(map->ToText(), maps[0].data.ToText());
}

TEST_F(MapCompilerTest, ReportsProblemsWithTheirLine) {
    std::vector<std::string> grid(4, std::string(MapData::RoomWidth, '.'));
    grid[0][1] = '@';
    grid[1][5] = 'D';
    auto with = [&](int row, const std::string& text) {
        auto g = grid;
        g[static_cast<size_t>(row)] = text;
        return g;
    };
    struct Case { const char* what; std::string source; int line; const char* message; };
    const Case cases[] = {
        {"unknown object", Source({"D = Door", "X = Dragon"}, grid), 4,
         "unknown object \"Dragon\" (not in the object catalogue)"},
        {"bad flag value", Source({"D = Door two"}, grid), 3,
         "bad flag value: Door.DoorIndex \"two\" should be an integer"},
        {"value out of range", Source({"D = Door", "C = ColorKey color=5"}, grid), 4,
         "bad flag value: ColorKey.color 5 is outside 0..2"},
        {"unknown parameter", Source({"D = Door", "S = Slime speed=2"}, grid), 4,
         "Slime has no parameter \"speed\" (Monster_Slime: hspeed, IsGuideOn)"},
        {"too many values", Source({"D = Door 1 2"}, grid), 3, "Door takes 1 values (DoorIndex); \"2\" is one too many"},
        {"unknown character", Source({"D = Door"}, with(2, "....?.............")), RowLine(1, 2),
         "unknown character '?' in column 5 (not in the legend and no \"? = Object\" line)"},
        {"short row", Source({"D = Door"}, with(3, "#####")), RowLine(1, 3), "a grid row has 18 cells; this one has 5"},
        {"missing start", Source({"D = Door"}, with(0, std::string(18, '.'))), 4,
         "map 1 has no start point (put '@' in the grid or write \"start x y\")"},
        {"two starts", Source({"D = Door"}, grid) + "start 3 4\n", RowLine(1, 0),
         "a second start point (the first is on line 38)"},
        {"no door", Source({}, with(1, std::string(18, '.'))), 3, "map 1 has no door"},
        {"marker on a legend character", Source({"D = Door", "# = Key"}, grid), 4,
         "'#' is a reserved or legend character; pick another marker"},
        {"map number", "world 1\nstage 1\nmap 12\n", 3, "map should be numbered 1 to 9"},
        {"extra adventure map number", "world 1\nstage 5\nmap 21\n", 3, "map should be numbered 1 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapCompiler compiler(*library_, legend_);
        auto maps = Compile(c.source, compiler);
        EXPECT_TRUE(maps.empty());
        ASSERT_FALSE(compiler.Diagnostics().empty());
        EXPECT_EQ(compiler.Diagnostics()[0].Text(), "test.map:" + std::to_string(c.line) + ": " + c.message);
    }
    // A boss map needs no door.
    MapCompiler boss(*library_, legend_);
    EXPECT_EQ(Compile(Source({}, with(1, std::string(18, '.')), 4), boss).size(), 1u);
    EXPECT_TRUE(boss.Ok());
}

TEST(MapLegendTest, BrokenLegendsAreReportedWithThePlace) {
    struct Case { const char* text; const char* where; };
    const Case cases[] = {
        {R"({"worlds": [{"glyph": "#", "tile": "Ground"}]})", "/worlds"},
        {R"({"worlds": {"one": []}})", "/worlds/one"},
        {R"([1])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        MapLegend legend;
        std::string error;
        EXPECT_FALSE(legend.Load(c.text, "Legend", &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(MapCompilerTest, CommittedMapsMatchTheirSourcesAndLoad) {
    MapSourceTree::Result result = MapSourceTree::Compile(test::AssetsDir());
    for (const auto& d : result.diagnostics) ADD_FAILURE() << d.Text();
    EXPECT_GT(result.maps.size(), 0u);
    for (const std::string& line : MapSourceTree::Differences(test::AssetsDir(), result, true))
        ADD_FAILURE() << line << " (run hamroll-mapc)";

    // Every compiled stage loads through the library, and its tiles are all in the catalogue.
    std::map<std::string, int> perFolder;
    for (const auto& map : result.maps) ++perFolder[map.resource.substr(0, map.resource.rfind('/') + 1)];
    for (const auto& [folder, count] : perFolder) {
        SCOPED_TRACE(folder);
        int world = 0, stage = 0;
        ASSERT_EQ(std::sscanf(folder.c_str(), "Maps/World%d/Stage%d/", &world, &stage), 2);
        library_->LoadStage(world, stage);
        EXPECT_EQ(library_->MapCount(), count);
        MapData data;
        while (library_->GetNextLevelData(data))
            for (const WorldTile& t : data.tiles) EXPECT_NE(library_->GetTile(t.TileName), nullptr) << t.TileName;
    }
}

// docs/maps.md quotes the kinds list; it must say what `hamroll-mapc --list-kinds` says.
TEST(MapKindsDoc, QuotesTheDeclaredKinds) {
    MapLibrary library;
    MapCompiler compiler(library, MapLegend{});  // makes the declared kinds known
    std::string listed;
    for (const FlagLayout* layout : FlagLayout::All()) listed += layout->Describe() + "\n";
    std::ifstream in(test::AssetsDir().parent_path() / "docs" / "maps.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    const std::string open = "<!-- list-kinds -->\n```\n", close = "```\n<!-- /list-kinds -->";
    const size_t from = text.find(open), to = text.find(close);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(text.substr(from + open.size(), to - from - open.size()), listed);
}

}  // namespace
}  // namespace hamroll
