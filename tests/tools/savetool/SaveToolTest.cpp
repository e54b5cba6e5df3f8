// hamroll-save against the game's own reader and writer.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

test::ProgramRun Tool(const std::string& args) { return test::RunProgram(std::string(HAMROLL_SAVE_TOOL) + " " + args); }

class SaveToolTest : public test::RuntimeTest {};

TEST_F(SaveToolTest, EncodedFilesAreReadByTheGameAndDecodeBack) {
    auto json = data_.Write("edited.json", "{ \"Coin\": 4242,\n  \"Seed\": 3 }\n");
    test::ProgramRun encoded = Tool("encode " + json.string());
    ASSERT_EQ(encoded.exitCode, 0) << encoded.out;
    // Load takes no path, so the encoded text has to lie in the test's data folder under the name
    // the game reads.
    data_.Write("game.sav", encoded.out);

    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.GetCoin(), 4242);
    EXPECT_EQ(save.GetSeed(), 3);

    // Saving writes game.sav again with the game's own writer, so the decode below is tried on the
    // game's output and not on what the tool encoded itself.
    ASSERT_TRUE(save.Save());
    test::ProgramRun decoded = Tool("decode " + (data_ / "game.sav").string());
    ASSERT_EQ(decoded.exitCode, 0) << decoded.out;
    // The tool ends its output with one newline, which DumpJson does not add.
    EXPECT_EQ(decoded.out, DumpJson(save.data.ToJson()) + "\n");
}

TEST_F(SaveToolTest, BadInputIsReportedWithTheFile) {
    auto junk = data_.Write("junk.sav", "not a save");
    auto notJson = data_.Write("broken.json", "{\"Coin\":");
    // Well-formed JSON, but 1e400 is beyond the range of a double, so encoding has to refuse the
    // number.
    auto huge = data_.Write("huge.json", "{\"Coin\":1e400}");
    // Exit code 1 stands for input that cannot be used, 2 for a wrong or missing command.
    struct Case { std::string args, mentions; int exitCode; };
    const Case cases[] = {
        {"decode " + junk.string(), "junk.sav", 1},
        {"encode " + notJson.string(), "broken.json", 1},
        {"encode " + huge.string(), "huge.json", 1},
        {"decode " + (data_ / "missing.sav").string(), "missing.sav", 1},
        {"decode " + data_.path().string(), "is a folder, not a file", 1},
        {"frobnicate x", "see --help", 2},
        {"", "see --help", 2},
    };
    for (const Case& c : cases) {
        test::ProgramRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << c.args << ": " << run.out;
    }
}

}  // namespace
}  // namespace hamroll
