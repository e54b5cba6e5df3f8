// The autopilot plays world 1's tutorial and acts through the real input path, from the first
// map to the stage clear, within 90 s of game time per map. HAMROLL_BOT_TRACE=N prints the
// ball and the bot's goal every N frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "game/core/GameScene.h"
#include "tests/support/TestSupport.h"
#include "tools/bot/StageRunner.h"

namespace hamroll::test {
namespace {

// Maps that cannot be cleared while an object kind they need has no template yet: the harness
// passes them so the rest of the stage is still played, and the case is reported as skipped.
struct Blocked {
    int stage;
    int map;
    const char* needs;  // the template
    const char* why;
};
constexpr Blocked kBlocked[] = {
    {3, 2, "MovingPlatform", "W1_S3M2: the two keys under the roof are reached only by riding the moving platform"},
};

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

TEST_P(AutopilotPlay, ClearsTheStage) {
    const int stage = GetParam();
    StageRunner::Options options;
    options.framesAfterClear = 0;
    options.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    if (const char* trace = std::getenv("HAMROLL_BOT_TRACE")) options.traceEvery = std::atoi(trace);
    GameScene::LoadTemplates();
    std::string blocked;
    for (const Blocked& b : kBlocked)
        if (b.stage == stage && !Templates::Get(b.needs)) {
            options.passMaps.push_back(b.map);
            blocked += std::string(b.why) + " (no \"" + b.needs + "\" template yet); ";
        }

    const StageRunner::Result r = StageRunner::Play({1, stage}, options);
    for (const StageRunner::MapRun& m : r.maps) RecordProperty("map" + std::to_string(m.index) + "_frames", m.frames);
    ASSERT_TRUE(r.cleared) << r.problem;
    EXPECT_EQ(static_cast<int>(r.maps.size()), r.mapCount);
    if (!r.passed.empty()) GTEST_SKIP() << "the other maps cleared; passed by the harness: " << blocked;
}

INSTANTIATE_TEST_SUITE_P(World1, AutopilotPlay, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

}  // namespace
}  // namespace hamroll::test
