// What the map checker's cell model of the ball takes from the game's own ball, played through a
// real stage (tiles, objects and the ball's physics at the fixed step) on tiny maps: a one-cell
// gap in the floor is skimmed at speed and dropped into when crept up to, a launcher down in such
// a notch throws only a ball that drops in, a ball leaving a one-cell hole has no sideways speed,
// and a fan's air ends at an active colour block and at the room's top.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/input/Input.h"
#include "game/map/MapLibrary.h"
#include "tests/game/core/StageFixture.h"
#include "tools/mapc/MapCompiler.h"

namespace hamroll::test {
namespace {

// Grid rows by their y (0 = bottom); rows not given are empty.
using Rows = std::map<int, std::string>;

// The slowest hamster and ball: top speed 9.
constexpr int kSlowHamster = 100004, kSlowBall = 120005;

class BallModelTest : public StageFixture {
protected:
    void TearDown() override {
        Input::Clear();
        StageFixture::TearDown();
    }

    // Builds world `world`'s first act from the rows and starts it with the slowest ball let go
    // at `start`.
    bool Start(int world, const Rows& rows, Vector2 start) {
        std::ifstream in(AssetsDir() / "MapSource/Legend.json");
        const std::string legendText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MapLegend legend;
        std::string error;
        if (!legend.Load(legendText, "Legend", &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        std::string source = "world " + std::to_string(world) +
                             "\nstage 1\nD = Door\nL = Launcher\nM = Mushroom\nF = Fan\n"
                             "R = ColorBlock color=0\nr = ColorBlock color=0 isActive=False\nmap 1\ngrid\n";
        for (int y = MapData::RoomHeight - 1; y >= 0; --y) {
            auto it = rows.find(y);
            source += (it == rows.end() ? std::string(MapData::RoomWidth, '.') : it->second) + "\n";
        }
        source += "place Door 16.5 20.5\nstart " + std::to_string(start.x) + " " + std::to_string(start.y) + "\n";
        MapLibrary library;
        MapCompiler compiler(library, legend);
        std::vector<MapCompiler::Output> maps = compiler.Compile(source, "test.map");
        if (maps.size() != 1) {
            ADD_FAILURE() << (compiler.Diagnostics().empty() ? "no map" : compiler.Diagnostics()[0].Text());
            return false;
        }
        WriteMap(world, 1, 1, maps[0].data);
        return StageFixture::Start(world, 1, -1, kSlowHamster, kSlowBall);
    }

    // Steps up to `frames` frames, the right arrow held on the frames `hold` picks, until `done`
    // says so; calls `watch` with the ball's place after every frame.
    static void Run(int frames, const std::function<bool(int, Vector2)>& hold, const std::function<bool(Vector2)>& done,
                    const std::function<void(Vector2)>& watch) {
        for (int i = 0; i < frames; ++i) {
            const Vector2 before = Ball()->transform().position();
            Input::SimulateKey(KeyCode::RightArrow, hold(i, before));
            Runtime::Step();
            const Vector2 at = Ball()->transform().position();
            watch(at);
            if (done(at)) break;
        }
        Input::SimulateKey(KeyCode::RightArrow, false);
    }
};

// A gap one cell wide at x 9 in the floor (row 3); the ball starts at rest a cell before it.
struct GapCase {
    const char* what;
    int world;
    char gap;    // '.', or the launcher or mushroom in the notch
    bool creep;  // tap the key now and then instead of holding it
    bool drops;  // the ball ends below the floor's top or is thrown up
};
class GapTest : public BallModelTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapTest, IsSkimmedAtSpeedAndDroppedIntoWhenCreptUpTo) {
    const GapCase& c = GetParam();
    std::string floor(MapData::RoomWidth, '#');
    floor[9] = c.gap;
    ASSERT_TRUE(Start(c.world, {{3, floor}, {2, std::string(MapData::RoomWidth, '#')}}, {8.5f, 4.5f}));
    Seconds(0.5f);
    const float restY = Ball()->transform().position().y;
    float low = restY, high = restY;
    auto dropped = [&] { return c.gap == '.' ? low < restY - 0.5f : high > restY + 3; };
    Run(1200, [&](int i, Vector2) { return c.creep ? i % 8 == 0 : true; }, [&](Vector2 at) { return at.x > 11 || dropped(); },
        [&](Vector2 at) {
            low = std::min(low, at.y);
            high = std::max(high, at.y);
        });
    EXPECT_EQ(dropped(), c.drops) << "lowest " << low << ", highest " << high << ", rest " << restY;
    if (!c.drops) {
        EXPECT_GT(low, restY - 0.1f);  // it never sank into the gap
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, GapTest,
                         ::testing::Values(GapCase{"HeldHole", 1, '.', false, false}, GapCase{"HeldHoleSlowWorld", 9, '.', false, false},
                                           GapCase{"HeldLauncher", 1, 'L', false, false}, GapCase{"HeldMushroom", 9, 'M', false, false},
                                           GapCase{"CreepHole", 1, '.', true, true}, GapCase{"CreepHoleSlowWorld", 9, '.', true, true},
                                           GapCase{"CreepLauncher", 1, 'L', true, true}, GapCase{"CreepMushroom", 9, 'M', true, true}),
                         [](const ::testing::TestParamInfo<GapCase>& p) { return std::string(p.param.what); });

// Let go over a one-cell hole in the floor at row 11 with the right arrow held as soon as it is
// in it: the hole's sides hold it in its column until it is out of the hole.
TEST_F(BallModelTest, ABallLeavesAOneCellHoleWithNoSidewaysSpeed) {
    std::string floor(MapData::RoomWidth, '#');
    floor[9] = '.';
    ASSERT_TRUE(Start(1, {{11, floor}, {3, std::string(MapData::RoomWidth, '#')}}, {9.5f, 12.5f}));
    float xOut = -1;
    Run(120, [](int, Vector2 at) { return at.y < 12; }, [&](Vector2) { return xOut >= 0; },
        [&](Vector2 at) {
            if (at.y <= 10.55f) xOut = at.x;  // its top clears the floor's underside
        });
    EXPECT_NEAR(xOut, 9.5f, 0.06f);
}

// A fan, the ball let go in its air: how high it is thrown.
struct FanCase {
    const char* what;
    Rows rows;
    Vector2 start;
    float lowest, highest;  // the highest the ball gets, once it has wrapped when the air is at the top
};
class FanTest : public BallModelTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, AirEndsAtAnActiveColourBlockAndAtTheRoomsTop) {
    const FanCase& c = GetParam();
    ASSERT_TRUE(Start(1, c.rows, c.start));
    bool wrapped = c.start.y < 16;
    float high = 0;
    Run(150, [](int, Vector2) { return false; }, [](Vector2) { return false; },
        [&](Vector2 at) {
            wrapped = wrapped || at.y < 4;
            if (wrapped && at.y < 24) high = std::max(high, at.y);
        });
    EXPECT_GE(high, c.lowest);
    EXPECT_LT(high, c.highest);
}

const std::string kGround(MapData::RoomWidth, '#');
INSTANTIATE_TEST_SUITE_P(
    Fans, FanTest,
    ::testing::Values(FanCase{"ActiveBlockOverTheAir", {{8, "........R........."}, {4, "........F........."}, {3, kGround}}, {8.5f, 4.5f}, 0, 8},
                      FanCase{"OpenBlock", {{8, "........r........."}, {4, "........F........."}, {3, kGround}}, {8.5f, 4.5f}, 12, 32},
                      FanCase{"AirUpToTheRoomsTop", {{28, "........F........."}, {27, "........#........."}}, {8.5f, 29.5f}, 0, 8}),
    [](const ::testing::TestParamInfo<FanCase>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace hamroll::test
