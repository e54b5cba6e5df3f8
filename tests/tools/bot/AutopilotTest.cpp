// The autopilot plays world 1's tutorial and acts through the real input path, from the first
// map to the stage clear, within 90 s of game time per map. HAMROLL_BOT_TRACE=N prints the
// ball and the bot's goal every N frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/core/Runtime.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStageClearPopup.h"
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
    }
};
class AutopilotPlay : public BotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotPlay, ClearsTheStage) {
    const int stage = GetParam();
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();

    const StageRunner::Result r = StageRunner::Play({1, stage}, options);
    for (const StageRunner::MapRun& m : r.maps) RecordProperty("map" + std::to_string(m.index) + "_frames", m.frames);
    ASSERT_TRUE(r.cleared) << r.problem;  // stage 4: the boss arena, fought to its clear
    EXPECT_EQ(static_cast<int>(r.maps.size()), r.mapCount);
    EXPECT_TRUE(r.passed.empty());  // every map played by the bot itself
    // The clear ends in the clear popup, and the save holds the result.
    UIGameControlPanel* control = GameUIManager::CurrentControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsStageClearShown());
    ASSERT_NE(control->ClearPopup(), nullptr);
    EXPECT_TRUE(control->ClearPopup()->IsShow());
    GameData* data = GameData::Instance();
    ASSERT_TRUE(data && data->Save());
    if (stage == 0)
        EXPECT_EQ(data->Save()->GetTutorialStageClear(), 1);
    else
        EXPECT_GE(data->Save()->GetMapClear(data->CurrentMapFlag()), 1);
}

INSTANTIATE_TEST_SUITE_P(World1, AutopilotPlay, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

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

}  // namespace
}  // namespace hamroll::test
