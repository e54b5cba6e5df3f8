// The game binary end to end: every demo and every authored stage runs a few hundred frames
// headless and exits cleanly; bad starts stop at once with one line and a non-zero exit.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Sanitizer settings for the child (the same ones the test programs build in); other builds
// ignore them.
const std::string kChildEnv = std::string("LSAN_OPTIONS=suppressions=") + HAMROLL_APP_LSAN_SUPPRESSIONS +
                              ":print_suppressions=0 ASAN_OPTIONS=fast_unwind_on_malloc=0 ";

// A headless run of the game with its own data folder; never longer than a minute.
test::ProgramRun Game(const test::TempDir& data, const std::string& args) {
    return test::RunProgram(kChildEnv + "timeout 60 " + HAMROLL_GAME + " --headless --data-dir " + data.path().string() +
                            " " + args);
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
                         ::testing::Values("--stage 1:0", "--stage 1:1", "--stage 1:2", "--stage 1:3", "--stage 1:4", "--stage 1:5",
                                           "--seed 7 --stage 1:5", "--stage 2:4", "--stage 5:4", "--stage 9:4", "--cutscene 1", "--cutscene 11", ""));

TEST(BadStarts, StopAtOnceWithOneLine) {
    test::TempDir data, notAssets;
    notAssets.Write("Tables/x.csv", "");
    struct Case {
        std::string args;
        const char* problem;
    } cases[] = {
        {Assets() + " --stage 2:8", "2:8: no map to play in"},  // only world 5 has a bonus arena
        {" --assets /nonexistent --stage 1:1", "/nonexistent is not a folder"},
        {" --assets " + notAssets.path().string(), "is not an assets folder"},
        {" --assets " + notAssets.path().string() + " --demo text", "is not an assets folder"},
        {Assets() + " --replay " + (data / "missing.input").string(), "missing.input: cannot open the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::ProgramRun run = Game(data, c.args + " --frames 5");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.out.find(c.problem), std::string::npos) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(Replays, EndWithTheirRecordingAndKeepTheirSeedAndStage) {
    // An adventure run takes its map order from the seed.
    test::TempDir recorded, replayed, other, files;
    const std::string input = (files / "run.input").string();
    auto shot = [&](const char* name) { return " --screenshot " + (files / name).string(); };
    ASSERT_EQ(Game(recorded, Assets() + " --seed 7 --stage 1:5 --frames 240 --record " + input + shot("a.png")).exitCode, 0);
    ASSERT_EQ(Game(other, Assets() + " --seed 3 --stage 1:5 --frames 240" + shot("c.png")).exitCode, 0);
    ASSERT_NE(ReadAll(files / "a.png"), ReadAll(files / "c.png"));  // the seed shows

    // No --frames: the headless replay stops when the recording does.
    const test::ProgramRun run = Game(replayed, Assets() + " --seed 3 --replay " + input + shot("b.png"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("finished after 240 frames"), std::string::npos) << run.out;
    EXPECT_EQ(ReadAll(files / "a.png"), ReadAll(files / "b.png"));
}

}  // namespace
}  // namespace hamroll
