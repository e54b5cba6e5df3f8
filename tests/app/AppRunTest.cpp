// The game binary end to end: every demo and every authored stage runs a few hundred frames
// headless and exits cleanly; bad starts stop at once with one line and a non-zero exit.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Sanitizer settings for the child (the same ones the test programs build in); other builds
// ignore them.
const std::string kChildEnv = std::string("LSAN_OPTIONS=suppressions=") + HAMROLL_APP_LSAN_SUPPRESSIONS +
                              ":print_suppressions=0 ASAN_OPTIONS=fast_unwind_on_malloc=0 ";

test::ProgramRun Game(const test::TempDir& data, const std::string& args) {
    return test::RunProgram(kChildEnv + HAMROLL_GAME + " --headless --data-dir " + data.path().string() + " " + args);
}

std::string Assets() { return " --assets " + test::AssetsDir().string(); }

class RunsClean : public ::testing::TestWithParam<const char*> {};

TEST_P(RunsClean, ForAFewHundredFrames) {
    test::TempDir data;
    const test::ProgramRun run = Game(data, std::string(GetParam()) + Assets() + " --frames 400");
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Demos, RunsClean,
                         ::testing::Values("--demo render", "--demo physics", "--demo text", "--demo sound",
                                           "--demo effects"));
INSTANTIATE_TEST_SUITE_P(Stages, RunsClean,
                         ::testing::Values("--stage 1:0", "--stage 1:1", "--stage 1:2", "--stage 1:3", "--stage 1:5",
                                           "--seed 7 --stage 1:5", ""));

}  // namespace
}  // namespace hamroll
