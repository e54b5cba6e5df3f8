// The autopilot plays world 1's tutorial and acts through the real input path, from the first
// map to the stage clear, within 90 s of game time per map. HAMROLL_BOT_TRACE=N prints the
// ball and the bot's goal every N frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStageClearPopup.h"
#include "tests/support/TestSupport.h"
#include "tools/bot/StageRunner.h"

namespace hamroll::test {
namespace {

class AutopilotPlay : public RuntimeTest, public ::testing::WithParamInterface<int> {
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

// Plays one stage to its clear and checks the clear popup and the saved result.
void PlaysToTheClear(int world, int stage) {
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();

    const StageRunner::Result r = StageRunner::Play({world, stage}, options);
    for (const StageRunner::MapRun& m : r.maps) ::testing::Test::RecordProperty("map" + std::to_string(m.index) + "_frames", m.frames);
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

TEST_P(AutopilotPlay, ClearsTheStage) { PlaysToTheClear(1, GetParam()); }

INSTANTIATE_TEST_SUITE_P(World1, AutopilotPlay, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

// The other worlds' boss arenas (their stage 4), by world.
class ArenaPlay : public AutopilotPlay {};
TEST_P(ArenaPlay, ClearsTheArena) { PlaysToTheClear(GetParam(), 4); }
INSTANTIATE_TEST_SUITE_P(Bosses, ArenaPlay, ::testing::Values(6, 7),
                         [](const ::testing::TestParamInfo<int>& p) { return "World" + std::to_string(p.param); });

}  // namespace
}  // namespace hamroll::test
