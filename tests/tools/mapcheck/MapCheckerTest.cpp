/*
 * Draws small rooms as text and checks the map checker's verdict on each of them. A test's rows
 * become map source in Compile, MapCompiler turns that source into MapData, and Check hands the
 * data to MapChecker and returns its MapReport. The slip test passes the compiled map to
 * FindAuthoringSlips instead, and the template test asks BallMotion directly without any room. The
 * fixture's library and legend serve both compiling and checking, so SetUp must have filled them
 * before a room is compiled. The template test also changes the shared Templates and has to put
 * them back.
 */
#include "tools/mapcheck/MapChecker.h"

#include <optional>

#include <map>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "game/map/MapLibrary.h"
#include "tests/support/TestSupport.h"
#include "tools/mapc/MapCompiler.h"
#include "tools/mapcheck/AuthoringSlips.h"

namespace hamroll {
namespace {

// Grid rows by their y (0 = bottom); rows not given are empty.
using Rows = std::map<int, std::string>;

// One full row of ground. It is built from RoomWidth, so it is as long as the empty rows that
// Compile fills in.
const std::string kSolid(MapData::RoomWidth, '#');

// The floor of a room: rows 0..3 as given (solid by default, so the ball cannot fall out of
// the bottom).
Rows WithFloor(Rows rows, const std::string& floor = kSolid) {
    // emplace leaves a row that is already there alone, so a case can draw its own part of the
    // floor. The notch cases give row 3 as "########L#########": that row stays, and only rows 0,
    // 1 and 2 are filled with `floor`.
    for (int y = 0; y <= 3; ++y) rows.emplace(y, floor);
    return rows;
}

// A corridor at row 4 walled at both ends under a ceiling at row 7, from the start past the key
// to the door, with `hazard` in its middle at row 6 and `below` under that at row 5.
Rows Corridor(const std::string& below, const std::string& hazard) {
    // `below` and `hazard` must be one character each: 8 characters before and 9 after make a row
    // of 18, like the other drawn rows. Both land in column 8, between the key in column 3 and the
    // door in column 14, so whatever comes down from the hazard crosses the ball's only way to the
    // door.
    return WithFloor({{7, kSolid},
                      {6, "#......." + hazard + ".......#."},
                      {5, "#......." + below + ".......#."},
                      {4, "#@.K..........D.#."}});
}

// A fan on the floor at (8,4) whose air and throw lift the ball to the key on a ledge far over
// it, with `over` across the air at row 8.
Rows FanLift(const std::string& over) {
    // The ledge covers columns 9 to 12 of row 16, one column to the right of the fan, so the ball
    // can rise past its edge and then drift onto it. Row 16 is 12 rows above the fan, more than
    // the fanColumn of 10 that the template test expects, which is why the throw is needed as
    // well. `over` is a whole row, and a block meant to stand in the air belongs in its column 8.
    return WithFloor({{17, "..........K......."}, {16, ".........####....."}, {8, over}, {4, ".@......F.....D..."}});
}

// Compiles drawn rooms and runs the checker on them. The compiler and the checker are given the
// same MapLibrary, and both the library and the legend are made anew for each test.
class MapCheckerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        library_ = std::make_unique<MapLibrary>();
        std::string error;
        auto text = Resources::LoadText("MapSource/Legend");
        // `text` is tested first, so a legend that does not load is never dereferenced; `error` is
        // then empty, and it has words only when parsing fails. A fatal failure here makes
        // GoogleTest skip the test's body, so no room is compiled with an empty legend.
        ASSERT_TRUE(text && legend_.Load(*text, "Legend", &error)) << error;
    }

    // Compiles a one-map source of world `world`: the definitions, the grid, then `after` (place
    // lines).
    std::optional<MapData> Compile(const std::string& defs, const Rows& rows, int world = 1, const std::string& after = "",
                                   int stage = 1) {
        // The header lines come before the definitions, and the definitions before the grid that
        // uses their letters. World and stage are written into the source as text, so they reach
        // the checker only through the compiled map.
        std::string source = "world " + std::to_string(world) + "\nstage " + std::to_string(stage) + "\n" + defs + "\nmap 1\ngrid\n";
        // The grid is written from the top row down, while Rows counts from the bottom, hence the
        // falling y. A row whose y is outside 0..RoomHeight - 1 is never looked up and would
        // vanish from the map without a word.
        for (int y = MapData::RoomHeight - 1; y >= 0; --y) {
            auto it = rows.find(y);
            // A given row is copied as it stands, neither padded nor cut, so a case has to draw it
            // at full width.
            source += (it == rows.end() ? std::string(MapData::RoomWidth, '.') : it->second) + "\n";
        }
        source += after;
        MapCompiler compiler(*library_, legend_);
        std::vector<MapCompiler::Output> maps = compiler.Compile(source, "test.map");
        // One "map 1" block must give exactly one output. ADD_FAILURE is used because GoogleTest's
        // fatal assertions need a function that returns void; it marks the test as failed and lets
        // the caller go on with an empty optional. The first diagnostic is read only if there is
        // one.
        if (maps.size() != 1) {
            ADD_FAILURE() << "does not compile: "
                          << (compiler.Diagnostics().empty() ? "" : compiler.Diagnostics()[0].Text());
            return std::nullopt;
        }
        return maps[0].data;
    }
    // A room that does not compile gives a default MapReport. The test has already failed in
    // Compile by then, so mismatches reported after "does not compile" only follow from it.
    MapReport Check(const std::string& defs, const Rows& rows, int world = 1, int stage = 1) {
        std::optional<MapData> map = Compile(defs, rows, world, "", stage);
        return map ? MapChecker(*library_).Check(*map, "test") : MapReport{};
    }

    // A pointer, so that the library is constructed in SetUp after the base fixture's own setup,
    // not together with the fixture object.
    std::unique_ptr<MapLibrary> library_;
    MapLegend legend_;
};

// Ends in a newline so that a case can append further definitions. Those cases wrap it in
// std::string first, since two C strings cannot be joined with +.
const char* kKeys = "K = Key\nD = Door\n";
// P has index 1 and sends to index 2. The cases add Q as index 2: with destination 1 it leads back
// to P, with destination 3 it names an index that no portal in the room has.
const char* kPortals =
    "K = Key\nD = Door\nP = Portal portalIndex=1 portalDestination=2\n";

// One room and the verdict expected for it. Cases leave off the trailing fields they do not need:
// a room that can be cleared stops at `item`, unless it also sets `stuck` or `stage`.
struct Case {
    const char* what;
    std::string defs;
    Rows rows;
    const char* item;     // nullptr: the map can be cleared
    // Column from the left and row from the bottom, both from 0: {8, 28} is the K after eight dots
    // in row 28. It is compared only when `item` is set.
    Vector2Int cell;
    const char* problem;  // start of the problem text
    // Checked in every case, whatever the result: a room can be cleared and still warn, as the pit
    // holding both key and door does, and a case that leaves this false must give no warning at
    // all.
    bool stuck = false;   // warns of a place the ball cannot get out of
    int stage = 1;        // 4: a boss arena, won at its valve switches
};

// Several rooms come in pairs that differ in one thing, so that a changed verdict can only come
// from that thing: the floor with and without its hole, a one-way floor or ground over the
// launcher, a drip with and without ground under it. When a rule of the checker changes, look at
// both halves of a pair. The two frog rooms differ only in height: the ball falls from row 10 to
// the frog in row 4 in one, and from row 21 in the other.
TEST_F(MapCheckerTest, FindsWhatTheBallCanAndCannotGet) {
    // The first room, traced: the ball starts at (1,4) and rolls right to the hole in columns 8
    // and 9 of the floor. It falls out through row 0, comes in again at the top and lands on the
    // ledge in row 27, columns 6 to 11, where the key lies at (8,28). Then it rolls off the ledge
    // and down to the door at (14,4). With the solid floor of the second room nothing brings it to
    // the top, and the key is reported.
    const Case cases[] = {
        {"falling out of the bottom comes back in at the top, onto a ledge",
         kKeys,
         WithFloor({{28, "........K........."}, {27, "......######......"}, {4, ".@............D..."}},
                   "########..########"),
         nullptr},
        {"without the hole the ledge is out of reach",
         kKeys, WithFloor({{28, "........K........."}, {27, "......######......"}, {4, ".@............D..."}}),
         "Key", {8, 28}, "cannot be reached"},
        {"rolling off one side comes back at the other",
         kKeys, WithFloor({{6, "...#.............."}, {5, "...#.............."}, {4, ".@.#...........KD."}}),
         nullptr},
        {"a key walled in",
         kKeys,
         WithFloor({{7, "..........#####..."}, {6, "..........#...#..."}, {5, "..........#...#..."},
                    {4, ".@........#.K.#D.."}}),
         "Key", {12, 4}, "cannot be reached"},
        {"a launcher throws the ball up through a one-way floor",
         std::string(kKeys) + "L = Launcher\n",
         WithFloor({{11, "........K........."}, {10, ".....--------....."}, {4, ".@............D..."}},
                   "########L#########"),
         nullptr},
        {"ground in place of the one-way floor stops it",
         std::string(kKeys) + "L = Launcher\n",
         WithFloor({{11, "........K........."}, {10, ".....########....."}, {4, ".@............D..."}},
                   "########L#########"),
         "Key", {8, 11}, "cannot be reached"},
        {"rolling over a launcher down in a floor notch does not launch the ball: it rolls on",
         std::string(kKeys) + "L = Launcher\n",
         WithFloor({{5, kSolid}, {4, "#@.............KD#"}, {3, "########L#########"}}), nullptr},
        {"nor over a mushroom",
         std::string(kKeys) + "M = Mushroom\n",
         WithFloor({{5, kSolid}, {4, "#@.............KD#"}, {3, "########M#########"}}), nullptr},
        {"a ball that drops through a one-cell hole comes out of it with no sideways speed",
         kKeys,
         WithFloor({{12, ".@................"}, {11, "#########.########"}, {8, "...........K......"},
                    {7, "...........#......"}, {4, "..............D..."}}),
         "Key", {11, 8}, "cannot be reached"},
        {"out of a hole two cells wide it can drift on",
         kKeys,
         WithFloor({{12, ".@................"}, {11, "#########..#######"}, {8, "............K....."},
                    {7, "............#....."}, {4, "..............D..."}}),
         nullptr},
        {"a one-way floor does not let the ball down",
         kKeys, WithFloor({{12, ".@............D..."}, {11, "------------------"}, {4, "........K........."}}),
         "Key", {8, 4}, "cannot be reached"},
        {"a portal pair leads into a sealed room and back",
         std::string(kPortals) + "Q = Portal portalIndex=2 portalDestination=1\n",
         WithFloor({{24, "..........#####..."}, {23, "..........#...#..."}, {22, "..........#Q.K#..."},
                    {21, "..........#####..."}, {4, ".@...P........D..."}}),
         nullptr},
        {"a portal that sends nowhere strands the ball in the room",
         std::string(kPortals) + "Q = Portal portalIndex=2 portalDestination=3\n",
         WithFloor({{24, "..........#####..."}, {23, "..........#...#..."}, {22, "..........#Q.K#..."},
                    {21, "..........#####..."}, {4, ".@...P........D..."}}),
         "Key", {13, 22}, "the ball cannot get back to the door", true},
        {"a monster landed on on the way down",
         "D = Door\ns = Snail\n",
         WithFloor({{10, ".@................"}, {9, "#####............."}, {7, "........s........."},
                    {6, ".......###........"}, {4, "..............D..."}}),
         nullptr},
        {"a pit the ball drops into holds the key and the door",
         std::string(kKeys) + "x = MovingSpike speedX=2 speedY=0\n",
         WithFloor({{10, ".@................"}, {9, "#########........."}, {5, "..........#.....#."},
                    {4, "..........#..K.D#."}}),
         nullptr, {}, nullptr, true},
        {"a moving spike sweeping the pit's floor keeps the ball from the door",
         std::string(kKeys) + "x = MovingSpike speedX=2 speedY=0\n",
         WithFloor({{10, ".@................"}, {9, "#########........."}, {5, "..........#.....#."},
                    {4, "..........#x.K.D#."}}),
         "Door", {15, 4}, "cannot be reached"},
        {"a boss laser's beam closes the cells above its emitter",
         std::string(kKeys) + "Z = BossLaser\n",
         WithFloor({{4, ".@......K.....D..."}}, "#####Z####Z#######"),
         "Key", {8, 4}, "cannot be reached"},
        {"a laser turned on its side sends its beam along the floor's row",
         std::string(kKeys) + "Z = BossLaser rotation=90\n",
         WithFloor({{4, ".@...D......K....Z"}}),
         "Key", {12, 4}, "cannot be reached"},
        {"a boss electric trap closes its own cell",
         std::string(kKeys) + "T = BossElectricTrap\n",
         WithFloor({{4, ".@....T.K.T...D..."}}),
         "Key", {8, 4}, "cannot be reached"},
        {"the boss's sprinklers, hatches and projectile homes leave the way open",
         std::string(kKeys) + "S = BossSprinkler\nH = BossDroneGenerator\nB = BossClusterBomb\nR = BossSpinBullet\n",
         WithFloor({{9, "...S..H..B..R....."}, {4, ".@......K.....D..."}}),
         nullptr},
        {"a walker on the door's floor hurts the ball that rolls to the door",
         "D = Door\ns = Snail\n",
         WithFloor({{10, ".@................"}, {9, "#####............."}, {4, "..........s...D..."}}),
         "Door", {14, 4}, "cannot be reached"},
        {"a monster standing still blocks its own cell only",
         "D = Door\ns = Snail hspeed=0\n",
         WithFloor({{10, ".@................"}, {9, "#####............."}, {4, ".....s........D..."}}),
         nullptr},
        {"a mole shoots along its floor as far as a wall",
         "D = Door\nm = Mole\n",
         WithFloor({{10, ".@................"}, {9, "#####............."}, {4, "........m.....D..."}}),
         "Door", {14, 4}, "cannot be reached"},
        {"a frog is landed on by rolling off a ledge over it while it sits",
         "D = Door\nf = Frog\n",
         WithFloor({{10, ".@................"}, {9, "#####............."}, {4, ".....f........D..."}}),
         nullptr},
        {"a drop too long to time to a sitting frog lands on it while it may hop",
         "D = Door\nf = Frog\n",
         WithFloor({{21, ".@................"}, {20, "#####............."}, {4, ".....f........D..."}}),
         "Frog", {5, 4}, "cannot be landed on from above"},
        {"a fan's air column and throw lift the ball to a ledge far over it",
         std::string(kKeys) + "F = Fan\n", FanLift(".................."), nullptr},
        {"an active colour block over a fan ends its air as ground does",
         std::string(kKeys) + "F = Fan\nR = ColorBlock color=0\n", FanLift("........R........."),
         "Key", {10, 17}, "cannot be reached"},
        {"an open colour block lets the air by",
         std::string(kKeys) + "F = Fan\nR = ColorBlock color=0 isActive=False\n", FanLift("........R........."), nullptr},
        {"a fan's air that reaches the room's top does not go on at the bottom",
         std::string(kKeys) + "F = Fan\n",
         {{28, "........F........."}, {27, "........#........."}, {10, ".......###........"},
          {9, ".......#K#........"}, {8, "........-........."}, {6, ".@.D.............."},
          {5, "########.#########"}, {4, "########.#########"}},
         "Key", {8, 9}, "cannot be reached"},
        {"a fan under the only hole in a floor blows back the ball falling through it",
         std::string(kKeys) + "F = Fan\n",
         WithFloor({{12, ".@.K.............."}, {11, "########.#########"}, {4, "........F.....D..."}}),
         "Door", {14, 4}, "cannot be reached"},
        {"a ranged monster shoots down onto the door below it",
         "D = Door\nr = Shooter hspeed=0 fireStartDelay=2\ns = Snail hspeed=0\n",
         WithFloor({{12, "..............r..."}, {10, ".@................"}, {9, "#####............."},
                    {4, ".....s........D..."}}),
         "Door", {14, 4}, "cannot be reached"},
        {"a monster under a roof cannot be landed on",
         "D = Door\ns = Snail hspeed=0\n", WithFloor({{5, "........###......."}, {4, ".@.......s......D."}}),
         "Snail", {9, 4}, "cannot be landed on from above"},
        {"landing on the switch opens the blocks around the door",
         std::string(kKeys) + "r = ColorSwitch color=0\nR = ColorBlock color=0\n",
         WithFloor({{10, ".@................"}, {9, "######............"}, {6, "............RRR..."},
                    {5, "............R.R..."}, {4, ".....K...r..RDR..."}},
                   "#..###############"),
         nullptr},
        {"without the switch the door stays shut",
         std::string(kKeys) + "R = ColorBlock color=0\n",
         WithFloor({{10, ".@................"}, {9, "######............"}, {6, "............RRR..."},
                    {5, "............R.R..."}, {4, ".....K......RDR..."}},
                   "#..###############"),
         "Door", {13, 4}, "cannot be reached"},
        {"a poison drip's drops fall across the corridor to the door",
         std::string(kKeys) + "p = PoisonDrip\n", Corridor(".", "p"), "Door", {14, 4}, "cannot be reached"},
        {"ground under the drip catches its drops",
         std::string(kKeys) + "p = PoisonDrip\n", Corridor("#", "p"), nullptr},
        {"a turret shooting down across the corridor",
         std::string(kKeys) + "t = BulletTurret direction=270\n", Corridor(".", "t"), "Door", {14, 4}, "cannot be reached"},
        {"a turret shooting along the ceiling",
         std::string(kKeys) + "t = BulletTurret direction=0\n", Corridor(".", "t"), nullptr},
        {"a beam facing down reaching the corridor's floor",
         std::string(kKeys) + "e = ElectricTurret electricLength=2 rotation=270\n", Corridor(".", "e"),
         "Door", {14, 4}, "cannot be reached"},
        {"a beam too short to reach the ball's row",
         std::string(kKeys) + "e = ElectricTurret electricLength=1 rotation=270\n", Corridor(".", "e"), nullptr},
        {"a key door in a map without keys",
         "D = Door\n", WithFloor({{4, ".@............D..."}}), "Door", {14, 4}, "never opens"},
        {"an arena's switches are landed on by falling round through the floor, again and again",
         "V = ValveSwitch\n",
         WithFloor({{17, "..V...........V..."}, {16, ".#####......#####."}, {4, ".........@........"}},
                   "..##############.."),
         nullptr, {}, nullptr, false, 4},
        {"a switch under a roof can only be rolled onto, never landed on",
         "V = ValveSwitch\n",
         WithFloor({{18, ".............####."}, {17, "..V...........V..."}, {16, ".#####......#####."},
                    {4, ".........@........"}},
                   "..##############.."),
         "ValveSwitch", {14, 17}, "cannot be landed on from above", false, 4},
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure inside the loop body, including one raised in
        // Compile.
        SCOPED_TRACE(c.what);
        MapReport report = Check(c.defs, c.rows, 1, c.stage);
        // For a room that can be cleared only the result and the warnings count. `cell` and
        // `problem` are left at their defaults there and must not be read: `problem` is then null.
        if (!c.item) {
            EXPECT_EQ(report.result, MapReport::Result::Clear) << report.Line();
        } else {
            EXPECT_EQ(report.result, MapReport::Result::Fail) << report.Line();
            EXPECT_EQ(report.item, c.item);
            EXPECT_EQ(report.cell, c.cell) << report.Line();
            // rfind with position 0 can match only at the very start, so this asks whether the
            // text begins with `problem`. What follows it may change without breaking the case.
            EXPECT_EQ(report.problem.rfind(c.problem, 0), 0u) << report.problem;
        }
        EXPECT_EQ(!report.warnings.empty(), c.stuck) << (report.warnings.empty() ? "" : report.warnings[0]);
    }
}

// How far the ball gets across a gap while it falls: rolling off a ledge (top row 13) to the
// right, over a pit `gap` cells wide, onto a ledge `drop` rows lower holding the key and the
// door. Walls keep the ball from going round; a miss ends in the pit.
TEST_F(MapCheckerTest, ReachAcrossAGapGrowsWithTheDrop) {
    // Builds the room for one jump. For gap 3 and drop 1 the left ledge fills columns 0 to 3 up to
    // row 13, the pit is columns 4 to 6, and the right ledge starts at column 7 and goes up to row
    // 12. The ball starts at (1,14), with the key at (14,13) and the door at (15,13). Keep both
    // gap and drop at 10 or less: a wider gap takes the ground from under the key, and a deeper
    // drop puts the row with the key and door below row 4, where the loop does not draw.
    auto jump = [](int gap, int drop) {
        const int top = 13, low = top - drop;
        Rows rows;
        for (int y = 4; y <= top + 4; ++y) {
            std::string row(MapData::RoomWidth, '.');
            for (int x = 0; x < MapData::RoomWidth; ++x) {
                bool left = x <= 3 && y <= top;
                bool right = x >= 4 + gap && y <= low;
                // The last column is wall up to row 17, four rows above the left ledge, so a ball
                // rolling off either side at ledge height does not come back at the other.
                if (left || right || x == MapData::RoomWidth - 1) row[static_cast<size_t>(x)] = '#';
            }
            if (y == top + 1) row[1] = '@';
            if (y == low + 1) {
                row[14] = 'K';
                row[15] = 'D';
            }
            rows[y] = row;
        }
        // Rows 4 and up are drawn above; this adds the solid floor, which is also the bottom of
        // the pit.
        return WithFloor(rows);
    };
    struct Jump {
        int gap, drop, world;
        bool lands;
    };
    // The pairs close in on the reach from both sides: a drop of 1 carries the ball over 2 cells
    // but not 3, a drop of 3 over 3 but not 6, and a drop of 8 over 6. The last entry is the first
    // one again in another world, so the world alone turns a landing into a miss.
    const Jump jumps[] = {
        {2, 1, 1, true}, {3, 1, 1, false}, {3, 3, 1, true}, {6, 3, 1, false}, {6, 8, 1, true},
        {2, 1, 9, false},  // the ball gathers speed more slowly in world 9
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE("gap " + std::to_string(j.gap) + ", drop " + std::to_string(j.drop) + ", world " +
                     std::to_string(j.world));
        MapReport report = Check(kKeys, jump(j.gap, j.drop), j.world);
        EXPECT_EQ(report.result, j.lands ? MapReport::Result::Clear : MapReport::Result::Fail) << report.Line();
        // Key and door stand side by side on the far ledge, so a miss loses both; the door is the
        // one the report is expected to name.
        if (!j.lands) {
            EXPECT_EQ(report.item, "Door");
        }
    }
}

// The fan's reach and the frog's hop are the templates' own values: a shorter fan or a higher
// hop (less time sitting still) changes the model.
TEST_F(MapCheckerTest, TakesTheFanAndFrogFromTheirTemplates) {
    // Taken before the templates change and compared after they are back, so a BallMotion has to
    // hold the values it read in ForWorld.
    const BallMotion authored = BallMotion::ForWorld(1);
    ASSERT_NE(Templates::Get("Fan"), nullptr);
    // Copies, not references: the Add calls below replace these templates, and the copies are what
    // restores them.
    const Json fan = Templates::Get("Fan")->data, frog = Templates::Get("Frog")->data;
    // Takes the template by value, so `fan` and `frog` keep their authored data. A component
    // without a type counts as "" and is passed over. If no component matches, the template comes
    // back unchanged and the checks at the end fail.
    auto with = [](Json t, const char* component, const char* field, float value) {
        for (Json& c : t["components"])
            if (c.value("type", "") == component) c[field] = value;
        return t;
    };
    Templates::Add("Fan", with(fan, "Fan", "fanOutput", 3.5f));
    Templates::Add("Frog", with(frog, "Monster_Frog", "jumpHeight", 14));
    const BallMotion changed = BallMotion::ForWorld(1);
    // Restored before the first check, so the changed values do not outlast this test whatever the
    // checks find.
    Templates::Add("Fan", fan);
    Templates::Add("Frog", frog);
    EXPECT_EQ(authored.constants().fanColumn, 10);
    EXPECT_EQ(changed.constants().fanColumn, 4);
    // The authored frog must leave some rows of fall that can be timed; at 0 there would be
    // nothing for the higher hop to shorten.
    EXPECT_GT(authored.TimedFallRows(), 0);
    EXPECT_LT(changed.TimedFallRows(), authored.TimedFallRows());
}

// Looks for slips in the compiled map without running MapChecker. In the second room the floor is
// open in columns 4 and 5, under the flower at (4,4), and the one-way floor ends at column 6, one
// short of the flower at (7,10). In the third, "place Key 14.7 4.6" falls in cell (14,4), where
// the grid already has a key, and "place Key 6.5 3.6" in cell (6,3), which is solid floor.
TEST_F(MapCheckerTest, ReportsFloatingDecorationsAndOverlappingKeys) {
    struct SlipCase {
        const char* what;
        Rows rows;
        std::string after;        // place lines
        std::vector<std::string> lines;  // the slips, as the checker prints them
    } cases[] = {
        {"decorations on the ground and on a one-way floor", WithFloor({{10, "...,.............."}, {9, "..-----..........."},
                                                                        {4, ".@.;.......'..K.D."}}),
         "", {}},
        {"a flower over a gap and one past the floor's end",
         WithFloor({{10, ".......,.........."}, {9, "..-----..........."}, {4, ".@..,.........K.D."}},
                   "####..############"),
         "",
         {"test  SLIP  W1_DecoBackA at (4,4): nothing under it to stand on",
          "test  SLIP  W1_DecoBackA at (7,10): nothing under it to stand on"}},
        {"keys placed on top of each other and into the ground",
         WithFloor({{4, ".@............K.D."}}), "place Key 14.7 4.6\nplace Key 6.5 3.6\n",
         {"test  SLIP  Key at (14,4): overlaps the Key at (14,4)", "test  SLIP  Key at (6,3): overlaps the ground"}},
        {"keys side by side in their cells", WithFloor({{4, ".@...........KK.D."}}), "", {}},
    };
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<MapData> map = Compile(kKeys, c.rows, 1, c.after);
        // Fatal, because the map is dereferenced below; the cases after a room that does not
        // compile are not run.
        ASSERT_TRUE(map);
        std::vector<std::string> lines;
        for (const AuthoringSlip& slip : FindAuthoringSlips(*map, *library_)) lines.push_back(slip.Line("test"));
        // Compares the whole list, so a missing slip, an extra one or another order fails, and an
        // empty list demands that nothing is reported.
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace hamroll
