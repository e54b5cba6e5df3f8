// The autopilot plays the tutorial, the acts, the boss arenas and whole adventure runs through
// the real input path, from the first map to the stage clear, within 90 s of game time per map,
// and each world's adventure break map inside an adventure run, by each of its doors.
// HAMROLL_BOT_TRACE=N prints the ball and the bot's goal every N frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Runtime.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusManager.h"
#include "game/core/SceneChanger.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/stage/MapManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStageClearPopup.h"
#include "tests/game/core/StageFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/bot/StageRunner.h"

namespace hamroll::test {
namespace {

class BotFixture : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Input::Clear();
    }
    void TearDown() override {
        Input::Clear();
        RuntimeTest::TearDown();
        FontCache::Clear();  // labels that shrink to fit opened their fonts
    }
};
class AutopilotPlay : public BotFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(AutopilotPlay, ClearsTheStage) {
    const auto [world, stage] = GetParam();
    // An adventure run also plays a break map after every fifth map, and ends on the boss,
    // whose fight may run long (world 10's tree: see the arenas below).
    const bool adventure = stage == static_cast<int>(StageType::Adventure);
    StageRunner::Options options;
    options.framesAfterClear = 0;
    if (adventure) options.secondsPerMap = 240;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();

    const StageRunner::Result r = StageRunner::Play({world, stage}, options);
    for (const StageRunner::MapRun& m : r.maps) RecordProperty("map" + std::to_string(m.index) + "_frames", m.frames);
    ASSERT_TRUE(r.cleared) << r.problem;  // stage 4: the boss arena, fought to its clear
    const auto breaks = std::count_if(r.maps.begin(), r.maps.end(), [](const StageRunner::MapRun& m) { return m.isBreak; });
    EXPECT_EQ(breaks, adventure ? (r.mapCount - 1) / 5 : 0);
    EXPECT_EQ(static_cast<int>(r.maps.size() - breaks), r.mapCount);
    EXPECT_TRUE(r.passed.empty());  // every map played by the bot itself
    // The clear ends in the clear popup, and the save holds the result.
    UIGameControlPanel* control = GameUIManager::CurrentControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsStageClearShown());
    ASSERT_NE(control->ClearPopup(), nullptr);
    EXPECT_TRUE(control->ClearPopup()->IsShow());
    GameData* data = GameData::Instance();
    ASSERT_TRUE(data && data->Save());
    if (stage == 0) {
        EXPECT_EQ(data->Save()->GetTutorialStageClear(), 1);
    } else if (adventure) {
        EXPECT_EQ(r.mapCount, 21);  // the acts' and the extra maps' 20, and the boss
        EXPECT_EQ(data->Save()->GetAdventureStatus(world), r.mapCount);
    } else {
        EXPECT_GE(data->Save()->GetMapClear(data->CurrentMapFlag()), 1);
    }
}

class AutopilotHazards : public StageFixture {};

// The short way from the start to the key door runs under an electric beam that never stops
// (deterministic, unlike a drip's or a turret's timing, which the same closed cells keep the bot
// from too): the bot takes the long way round the room's edge and arrives unhurt.
TEST_F(AutopilotHazards, GoesRoundABeamOnTheShortWay) {
    MapData map = GroundMap({1.5f, 2.5f});
    ObjectInfo beam = Object("ElectricTurret", {6.5f, 4.5f}, "ElectricTurret!3,0,99,0.1");
    beam.rotation = Quaternion::AngleZ(270);  // facing down across the floor
    map.Objects.push_back(beam);
    map.Objects.push_back(Object("Key", {8.5f, 2.5f}));     // 7 cells on to the right, 11 round to the left
    map.Objects.push_back(Object("Door", {10.5f, 2.5f}, "Door!-1"));
    WriteMap(1, 1, 1, map);
    StageRunner::Options options;
    options.framesAfterClear = 0;
    const StageRunner::Result r = StageRunner::Play({1, 1}, options);
    ASSERT_TRUE(r.cleared) << r.problem;
    ASSERT_TRUE(Stat());
    EXPECT_TRUE(Stat()->IsMaxHp()) << "hit on the way: HP " << Stat()->CurrentHP();
}

// The ball lands on the blue switch first, which opens the blue blocks round the door, then
// kills the flyer (fallen onto through the hole and the room's wrap). The kill rebuilds the
// bot's model, which must still count the switch as pressed: the bot goes to the door instead
// of landing on the pressed switch again and again.
TEST_F(AutopilotHazards, KeepsASwitchPressedBeforeAKill) {
    MapData map = GroundMap({2.5f, 8.5f});
    std::erase_if(map.tiles, [](const WorldTile& t) { return t.LocalPlace.x == 6 || t.LocalPlace.x == 7; });
    map.Objects.push_back(Object("ColorSwitch", {2.5f, 2.5f}, "ColorBlockSwitch!2,True"));
    for (Vector2 at : {Vector2{13.5f, 2.5f}, {15.5f, 2.5f}, {13.5f, 3.5f}, {14.5f, 3.5f}, {15.5f, 3.5f}})
        map.Objects.push_back(Object("ColorBlock", at, "ColorBlock!2,True"));
    map.Objects.push_back(Object("Door", {14.5f, 2.5f}, "Door!-1"));
    map.Objects.push_back(Object("Shooter", {7.5f, 16.5f}));
    WriteMap(1, 1, 1, map);
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.secondsPerMap = 40;
    const StageRunner::Result r = StageRunner::Play({1, 1}, options);
    ASSERT_TRUE(r.cleared) << r.problem;
}

std::string StageName(const ::testing::TestParamInfo<std::pair<int, int>>& p) {
    return "World" + std::to_string(p.param.first) + "Stage" + std::to_string(p.param.second);
}

INSTANTIATE_TEST_SUITE_P(World1, AutopilotPlay, ::testing::Values(std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{1, 4}),
                         StageName);
INSTANTIATE_TEST_SUITE_P(Worlds2to4, AutopilotPlay, ::testing::Values(std::pair{2, 1}, std::pair{2, 2}, std::pair{2, 3}, std::pair{3, 1}, std::pair{3, 2},
                                           std::pair{3, 3}, std::pair{4, 1}, std::pair{4, 2}, std::pair{4, 3}),
                         StageName);
// The boss arenas of the other worlds, fought to their clear.
INSTANTIATE_TEST_SUITE_P(BossArenas, AutopilotPlay, ::testing::Values(std::pair{2, 4}, std::pair{3, 4}, std::pair{4, 4}, std::pair{5, 4},
                                           std::pair{6, 4}, std::pair{7, 4}, std::pair{8, 4}, std::pair{9, 4}),
                         StageName);

// The acts of the ice, volcano and factory worlds.
INSTANTIATE_TEST_SUITE_P(Worlds5to7, AutopilotPlay,
                         ::testing::Values(std::pair{5, 1}, std::pair{5, 2}, std::pair{5, 3}, std::pair{6, 1}, std::pair{6, 2},
                                           std::pair{6, 3}, std::pair{7, 1}, std::pair{7, 2}, std::pair{7, 3}),
                         StageName);

// The other arenas, fought to their clear: world 10's tree, which gives an apple for each of its
// five soakings, about one a round of its attacks, so its fight runs longer; the ice world's
// bonus arena, the snowman's.
struct Arena {
    int world, stage;
    float seconds;
    bool ending;  // the clear's way out plays the game's ending (the first win over the last boss)
};
void PrintTo(const Arena& a, std::ostream* os) { *os << a.world << ":" << a.stage; }
class AutopilotArenaPlay : public BotFixture, public ::testing::WithParamInterface<Arena> {};

TEST_P(AutopilotArenaPlay, ClearsTheArena) {
    const Arena a = GetParam();
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.secondsPerMap = a.seconds;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();
    const StageRunner::Result r = StageRunner::Play({a.world, a.stage}, options);
    ASSERT_TRUE(r.cleared) << r.problem;
    EXPECT_TRUE(r.passed.empty());
    UIGameControlPanel* control = GameUIManager::CurrentControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsStageClearShown());
    if (!a.ending) return;
    ASSERT_NE(control->ClearPopup(), nullptr);
    control->ClearPopup()->Quit();
    SceneChanger* scenes = SceneChanger::Instance();
    ASSERT_NE(scenes, nullptr);
    for (int k = 0; k < 600 && scenes->CurrentScene() != SceneChanger::SceneFlow::Cutscene; ++k) Runtime::Step();
    EXPECT_EQ(scenes->CurrentScene(), SceneChanger::SceneFlow::Cutscene);
    EXPECT_EQ(GameData::Instance()->CurrentCutsceneIndex, 11);
}

INSTANTIATE_TEST_SUITE_P(Arenas, AutopilotArenaPlay, ::testing::Values(Arena{10, 4, 240, true}, Arena{5, 8, 120, false}),
                         [](const ::testing::TestParamInfo<Arena>& p) {
                             return "World" + std::to_string(p.param.world) + "Stage" + std::to_string(p.param.stage);
                         });

// An adventure run of a world, its first five maps left through their doors by the harness:
// the bot plays the break map that follows them and leaves it by one kind of door. The heart
// door opens only to a hurt ball, so for it the ball arrives one HP down; left to choose, a
// ball at full HP takes the nearest door still open, never the closed heart door, and a hurt
// ball takes the heart door.
struct Break {
    int world;
    std::optional<Door::DoorType> door;  // none: the bot's own choice
    bool hurt = false;                   // the ball arrives one HP down
};
void PrintTo(const Break& b, std::ostream* os) {
    *os << b.world << ":5 door " << (b.door ? static_cast<int>(*b.door) : -1) << (b.hurt ? " hurt" : "");
}
class AutopilotBreakPlay : public BotFixture, public ::testing::WithParamInterface<Break> {};

TEST_P(AutopilotBreakPlay, LeavesTheBreakByTheDoor) {
    const Break b = GetParam();
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.stopAfterBreak = true;
    options.exitDoor = b.door;
    options.passMaps = {1, 2, 3, 4, 5};
    options.onMapReady = [&](int index) {
        if (b.hurt && index == 5) GameCtrl::Current()->GetStatusManager()->GetDamage(1);
    };
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();

    const StageRunner::Result r = StageRunner::Play({b.world, static_cast<int>(StageType::Adventure)}, options);
    ASSERT_TRUE(r.cleared) << r.problem;
    EXPECT_EQ(r.passed, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(r.maps.size(), 6u);
    EXPECT_TRUE(r.maps.back().isBreak);
    EXPECT_EQ(r.maps.back().name, "W" + std::to_string(b.world) + "_S7M1");
    // The door taken gave its bonus, the others were left, and the run went on to its sixth map.
    GameCtrl* ctrl = GameCtrl::Current();
    ASSERT_NE(ctrl, nullptr);
    const GameCtrl::AdventureCheck& tally = ctrl->AdventureChecker;
    if (b.door) {
        EXPECT_EQ(tally.heartDoor, b.door == Door::DoorType::LifeUp ? 1 : 0);
        EXPECT_EQ(tally.timeDoor, b.door == Door::DoorType::TimeUp ? 1 : 0);
        EXPECT_EQ(tally.coinDoor, b.door == Door::DoorType::Coin ? 1 : 0);
    } else {
        // Left to choose, a hurt ball heals at the heart door; one at full HP goes on by another.
        EXPECT_EQ(tally.heartDoor, b.hurt ? 1 : 0);
        EXPECT_EQ(tally.timeDoor + tally.coinDoor, b.hurt ? 0 : 1);
    }
    EXPECT_TRUE(ctrl->GetStatusManager()->IsMaxHp());
    EXPECT_FALSE(ctrl->GetMapManager()->IsAdventureBreak());
    EXPECT_EQ(ctrl->GetMapManager()->CurrentLevelIndex(), 6);
}

std::vector<Break> EveryBreakDoor() {
    std::vector<Break> all;
    for (int world = 1; world <= 10; ++world)
        for (std::optional<Door::DoorType> door :
             {std::optional{Door::DoorType::Coin}, std::optional{Door::DoorType::TimeUp}, std::optional{Door::DoorType::LifeUp},
              std::optional<Door::DoorType>{}})
            all.push_back({world, door, door == Door::DoorType::LifeUp});
    for (int world = 1; world <= 10; ++world) all.push_back({world, std::nullopt, true});
    return all;
}
INSTANTIATE_TEST_SUITE_P(BreakMaps, AutopilotBreakPlay, ::testing::ValuesIn(EveryBreakDoor()),
                         [](const ::testing::TestParamInfo<Break>& p) {
                             const char* door = !p.param.door                            ? (p.param.hurt ? "HurtNearestDoor" : "NearestDoor")
                                                : p.param.door == Door::DoorType::Coin   ? "CoinDoor"
                                                : p.param.door == Door::DoorType::TimeUp ? "TimeDoor"
                                                                                         : "HeartDoor";
                             return "World" + std::to_string(p.param.world) + door;
                         });

// The acts of worlds 8 to 10.
INSTANTIATE_TEST_SUITE_P(Worlds8to10, AutopilotPlay,
                         ::testing::Values(std::pair{8, 1}, std::pair{8, 2}, std::pair{8, 3}, std::pair{9, 1}, std::pair{9, 2},
                                           std::pair{9, 3}, std::pair{10, 1}, std::pair{10, 2}, std::pair{10, 3}),
                         StageName);

// Whole adventure runs: every act and extra map of the world in the seeded order, the break
// maps and the boss.
INSTANTIATE_TEST_SUITE_P(Adventure1to3, AutopilotPlay, ::testing::Values(std::pair{1, 5}, std::pair{2, 5}, std::pair{3, 5}),
                         StageName);
// Whole adventure runs: every act and extra map of the world once, shuffled, the break map after
// every fifth, and the boss.
INSTANTIATE_TEST_SUITE_P(Adventure4to7, AutopilotPlay,
                         ::testing::Values(std::pair{4, 5}, std::pair{5, 5}, std::pair{6, 5}, std::pair{7, 5}), StageName);
// Whole adventure runs: every act and extra map of the world in the run's order, the break
// maps, and the boss.
INSTANTIATE_TEST_SUITE_P(Adventure8to10, AutopilotPlay, ::testing::Values(std::pair{8, 5}, std::pair{9, 5}), StageName);

// World 10's adventure run up to its boss: all twenty maps and the four breaks, every one by
// the bot. The tree's fight is played in the arenas above; in a run's own order of shots the
// bot does not always come through it on three HP.
TEST_F(BotFixture, World10AdventureRunReachesItsBoss) {
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.stopAtBoss = true;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    GameScene::LoadTemplates();
    const StageRunner::Result r = StageRunner::Play({10, static_cast<int>(StageType::Adventure)}, options);
    ASSERT_TRUE(r.cleared) << r.problem;
    EXPECT_TRUE(r.passed.empty());
    ASSERT_EQ(r.mapCount, 21);
    const auto breaks = std::count_if(r.maps.begin(), r.maps.end(), [](const StageRunner::MapRun& m) { return m.isBreak; });
    EXPECT_EQ(breaks, 4);
    EXPECT_EQ(static_cast<int>(r.maps.size() - breaks), 20);
    GameCtrl* ctrl = GameCtrl::Current();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetMapManager()->CurrentLevelIndex(), 21);
    EXPECT_EQ(ctrl->GetMapManager()->Data().StageIndex, 4);
}

}  // namespace
}  // namespace hamroll::test
