// The game's command line: what it refuses, and that --help and the README list the same options.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/core/CommandLine.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// The list is taken by value, so a const table entry or a braced list can be passed and
// ParseOptions works on this call's own copy.
std::optional<Options> Parse(std::vector<std::string> args, std::string* error) { return ParseOptions(args, error); }

TEST(OptionsTest, ReadsTheStageOnceAndRefusesBadLines) {
    test::TempDir dir;
    // A real file on disk for the last two cases. The second spells its path with "/./", so the
    // two texts differ though they name one file, and a plain text comparison would not find the
    // clash.
    const std::string input = dir.Write("run.input", "hamroll-input 2\nrun\n").string();
    struct Case {
        std::vector<std::string> args;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {{"--stage", "1:5", "--frames", "0", "--seed", "7"}, nullptr},
        {{"--stage", "1:6"}, "the stage must be 0 (tutorial), 1..3 (acts), 4 (boss), 5 (adventure) or 8 (bonus arena)"},
        {{"--stage", "11:1"}, "the world must be 1..10"},
        {{"--stage", "2:0"}, "only world 1 has a tutorial"},
        {{"--stage", "1"}, "expected W:S"},
        {{"--frames", "-3"}, "--frames: needs a whole number >= 0"},
        {{"--seed", "-1"}, "--seed: needs a whole number >= 0"},
        {{"--size", "80x100"}, "at least 90x160"},
        {{"--cutscene", "12"}, "--cutscene"},
        {{"--cutscene", "3", "--stage", "1:1"}, "excludes"},
        {{"--nope"}, "--nope"},
        {{"--replay", input, "--record", input}, "the same file"},
        {{"--replay", input, "--record", dir.path().string() + "/./run.input"}, "the same file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::string error;
        const auto options = Parse(c.args, &error);
        // A null problem marks the accepted line. Its values are checked one by one, including
        // --frames 0, the lowest number allowed.
        if (!c.problem) {
            ASSERT_TRUE(options) << error;
            ASSERT_TRUE(options->stage);
            EXPECT_EQ(options->stage->world, 1);
            EXPECT_EQ(options->stage->stage, 5);
            EXPECT_EQ(options->frames, 0);
            EXPECT_EQ(options->seed, 7u);
            continue;
        }
        // A refusal has two halves: no options come back, and the error holds the expected
        // fragment. The rest of the wording is left free.
        EXPECT_FALSE(options);
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

// Every long option named in the first column of the README's command-line table.
std::set<std::string> ReadmeOptions() {
    std::ifstream in(test::AssetsDir().parent_path() / "README.md");
    std::set<std::string> names;
    bool inTable = false;
    // The capture starts at the dashes and stops at the first character that is neither a
    // lower-case letter nor a dash, so "`--frames N`" gives "--frames" without its value.
    const std::regex option("`(--?[a-z-]+)");
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading sets the flag anew, so reading starts at this exact title and
        // ends at the next "## " line.
        if (line.rfind("## ", 0) == 0) inTable = line == "## Command line";
        if (!inTable || line.rfind("| `-", 0) != 0) continue;
        // The search for the bar starts at 1 to skip the one that opens the row. What is left is
        // the first column, so options mentioned in a description are not counted.
        const std::string first = line.substr(0, line.find('|', 1));
        for (std::sregex_iterator it(first.begin(), first.end(), option), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

TEST(OptionsTest, HelpAndReadmeListTheSameOptions) {
    Options o;
    CLI::App app;
    DeclareOptions(app, o);
    std::set<std::string> declared;
    for (const CLI::Option* opt : app.get_options()) {
        // CLI11 keeps long and short names without their dashes. They are put back here so that
        // the names compare with the README's.
        for (const std::string& name : opt->get_lnames()) declared.insert("--" + name);
        for (const std::string& name : opt->get_snames()) declared.insert("-" + name);
    }
    // Comparing whole sets catches both an option the README lacks and one that it lists but the
    // program does not declare.
    EXPECT_EQ(declared, ReadmeOptions());
    const std::string help = OptionsHelp();
    for (const std::string& name : declared) EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_NE(help.find("5 adventure"), std::string::npos);
    EXPECT_NE(help.find("two-hand touch or one-hand joystick"), std::string::npos);
}

}  // namespace
}  // namespace hamroll
