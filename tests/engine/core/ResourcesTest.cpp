/*
 * Checks three helpers: finding and loading files below a root folder, reading typed values out of
 * JSON, and drawing repeatable random numbers. The resource root and the random generator are
 * shared state, so a test sets the root or the seed before it relies on them. A JsonReader fills
 * the caller's variable, leaves it alone when the member is missing or unfit, and keeps the error
 * text to be asked for afterwards.
 */
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

TEST(Resources, ListsFolderInNameOrderAndLoadsWithoutExtension) {
    test::TempDir dir;
    dir.Write("Maps/W1_S1M2.json", "b");
    dir.Write("Maps/W1_S1M1.json", "a");
    dir.Write("Maps/Sub/deeper.json", "x");
    dir.Write("Maps/.hidden", "x");
    Resources::SetRoot(dir.path());
    // The files were written in the opposite order, so creation order would fail here. The file in
    // the subfolder and the dot file are left out, and the trailing slash makes no double one in
    // the names.
    EXPECT_EQ(Resources::ListFolder("Maps/"), (std::vector<std::string>{"Maps/W1_S1M1", "Maps/W1_S1M2"}));
    EXPECT_EQ(Resources::LoadText("Maps/W1_S1M2").value_or(""), "b");
    EXPECT_TRUE(Resources::ListFolder("Nowhere").empty());
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Maps/Missing"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(JsonReaderTest, MissingMembersKeepDefaultsAndWrongTypesAreReported) {
    auto json = ParseJson(R"({"a": 5, "b": "text", "nested": {"c": true}})");
    ASSERT_TRUE(json);
    JsonReader in(*json, "file");
    int a = 1, missing = 7, b = 0;
    EXPECT_TRUE(in.Read("a", a));
    // A missing member counts as success; the caller's default of 7 stands.
    EXPECT_TRUE(in.Read("zzz", missing));
    EXPECT_FALSE(in.Read("b", b));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(missing, 7);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(in.Error(), "file at /b: has the wrong type");
    std::string err;
    EXPECT_FALSE(ParseJson("{oops", &err));
    EXPECT_NE(err.find("byte"), std::string::npos);
    // A number beyond double's range is an error like any other, not an escaping exception.
    EXPECT_FALSE(ParseJson("[1e400]", &err));
    EXPECT_NE(err.find("overflow"), std::string::npos) << err;
}

TEST(JsonReaderTest, NumbersAreCheckedBeforeConversion) {
    auto json = ParseJson(R"({"big": 1e10, "half": 2.5, "whole": 3.0, "huge": 1e39, "neg": -5, "u": 4294967296})");
    ASSERT_TRUE(json);
    struct Case { const char* name; bool intOk; bool floatOk; };
    // 1e10 and 4294967296 (2^32) lie beyond int's 2147483647, and 2.5 would lose its fraction,
    // while 3.0 is whole and passes. 1e39 fits a double but not a float, whose limit is about
    // 3.4e38.
    const Case cases[] = {
        {"big", false, true}, {"half", false, true}, {"whole", true, true},
        {"huge", false, false}, {"neg", true, true}, {"u", false, true},
    };
    for (const Case& c : cases) {
        JsonReader in(*json, "file");
        int i = 0;
        float f = 0;
        EXPECT_EQ(in.Read(c.name, i), c.intOk) << c.name;
        // A fresh reader keeps an error of the int read out of the float result.
        EXPECT_EQ(JsonReader(*json, "file").Read(c.name, f), c.floatOk) << c.name;
    }
    int whole = 0;
    JsonReader(*json, "file").Read("whole", whole);
    EXPECT_EQ(whole, 3);
    JsonReader in(*json, "file");
    uint8_t small = 0;
    // -5 is a whole number but does not fit an unsigned byte; it must be refused, not wrapped to
    // 251.
    EXPECT_FALSE(in.Read("neg", small));
    EXPECT_NE(in.Error().find("file at /neg: is not a whole number"), std::string::npos) << in.Error();
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[i]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
    }
    // The upper end is exclusive, so 5 to 5 is an empty range; it gives the lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace hamroll
