// Animation files: bad ones are rejected with one line naming the place; the demo set is whole.
#include <set>
#include <string>

#include "engine/anim/AnimationLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Joins three pieces of raw JSON into a controller file without checking them, which lets a case
// put its fault in exactly one piece. Clips default to an empty object, so a state that names a
// clip then fails on that name.
std::string Controller(const std::string& parameters, const std::string& states, const std::string& clips = "{}") {
    return R"({"version": 1, "parameters": )" + parameters + R"(, "states": )" + states + R"(, "clips": )" + clips + "}";
}

// One parameter of each type the condition cases need. Because the names and types are right here,
// the fault a case reports lies in the condition or transition itself.
const char* const kParams = R"([{"name": "Go", "type": "trigger"}, {"name": "n", "type": "int"}, {"name": "f", "type": "float"}])";

// Each text goes through the same path: write it under its own name, load it twice, then look at
// the log. The expected fragment holds the place in the JSON, the reason or both, so a change to
// the loader's wording or to its order of checks shows up here.
TEST(AnimationLoader, BadFilesAreRejectedWithOneLineNamingThePlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;  // fragment of the log line after the file name
    };
    // State A plays clip C. With the default clips this is the unknown-clip case; the clip cases
    // declare C themselves, so the state is in order and the error must come from inside the clip.
    const std::string clipped = R"([{"name": "A", "clip": "C"}])";
    const Case cases[] = {
        {"not JSON", "{\"version\": 1,", "not valid JSON"},
        {"no version", R"({"states": [{"name": "A"}]})", "at /version: is missing"},
        {"newer version", R"({"version": 2, "states": [{"name": "A"}]})", "at /version: format version 2 is newer"},
        {"no states", R"({"version": 1, "states": []})", "at /states: must be a list of at least one state"},
        {"duplicate state", Controller("[]", R"([{"name": "A"}, {"name": "A"}])"), "at /states/1/name: state \"A\" is declared twice"},
        {"unknown clip", Controller("[]", clipped), "at /states/0/clip: unknown clip \"C\""},
        {"unknown target state", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}])"),
         "at /states/0/transitions/0/to: unknown state \"B\""},
        {"unknown parameter", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "Og"}]}]}])"),
         "conditions/0/param: unknown parameter \"Og\""},
        {"trigger compared", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "Go", "equals": 1}]}]}])"),
         "conditions/0/equals: a trigger takes no comparison"},
        {"float equals", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "f", "equals": 1}]}]}])"),
         "a float compares with \"greater\" or \"less\""},
        {"fractional int", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "n", "less": 1.5}]}]}])"),
         "conditions/0/less: must be a whole number"},
        {"transition that always fires", Controller(kParams, R"([{"name": "A", "transitions": [{"to": "A"}]}])"),
         "needs conditions or an exitTime"},
        {"bad parameter type", Controller(R"([{"name": "x", "type": "double"}])", R"([{"name": "A"}])"), "at /parameters/0/type"},
        {"clip without length", Controller("[]", clipped, R"({"C": {"tracks": []}})"), "at /clips/C/length: is missing"},
        {"keys out of order", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "rotation",
           "keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]}]}})"), "at /clips/C/tracks/0/keys/1/time: keys must be in time order"},
        {"key past the end", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "rotation",
           "keys": [{"time": 1.5, "value": 0}]}]}})"), "at /clips/C/tracks/0/keys: key times must lie within"},
        {"wrong value type", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "position",
           "keys": [{"time": 0, "value": 3}]}]}})"), "keys/0/value: must be an object with x and y"},
        {"bad colour", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "color",
           "keys": [{"time": 0, "value": "red"}]}]}})"), "keys/0/value: must be a colour"},
        {"unknown property", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "alpha", "keys": []}]}})"),
         "tracks/0/property: unknown property \"alpha\""},
        {"unknown easing", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "scale", "interpolation": "bouncy",
           "keys": [{"time": 0, "value": {"x": 1, "y": 1}}]}]}})"), "tracks/0/interpolation: must be \"step\" or an easing curve"},
        {"own activity", Controller("[]", clipped, R"({"C": {"length": 1, "tracks": [{"property": "active",
           "keys": [{"time": 0, "value": false}]}]}})"), "tracks/0/target: is missing"},
        {"event past the end", Controller("[]", clipped, R"({"C": {"length": 1, "events": [{"time": 2, "function": "F"}]}})"),
         "at /clips/C/events/0/time: must lie within 0 .. length"},
        {"event without function", Controller("[]", clipped, R"({"C": {"length": 1, "events": [{"time": 0}]}})"),
         "events/0/function: is missing"},
    };
    test::TempDir dir;
    // Paths such as "Animations/Bad0" are looked up below this root, so the root has to be set
    // before the first load.
    Resources::SetRoot(dir.path());
    // Results are remembered by path, failures included. Without this, a path already loaded by
    // another test in the same process could answer from the cache.
    AnimationLoader::ClearCache();
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets a new name. A reused one would return the remembered failure of the case
        // before and log nothing.
        const std::string path = "Animations/Bad" + std::to_string(n++);
        dir.Write(path + ".json", c.text);
        // Made afresh in each round, so the count below covers this case alone.
        LogCapture log;
        EXPECT_EQ(AnimationLoader::LoadController(path), nullptr) << c.what;
        // The second request must fail as well, but silently: the failure is remembered and its
        // line is not logged again.
        EXPECT_EQ(AnimationLoader::LoadController(path), nullptr) << c.what;
        // This one is an ASSERT because the checks after it read the first line, which must exist.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what << ": once, though asked twice";
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.what;
        EXPECT_TRUE(log.Contains(path)) << c.what << ": " << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.expected)) << c.what << ": " << log.Lines()[0].text;
    }
}

// A set leans on another file, so it can fail through its own content or through the controller it
// names. The first three cases take the first way, the fourth the second.
TEST(AnimationLoader, SetsMustNameAUsableControllerAndOnlyItsClips) {
    test::TempDir dir;
    Resources::SetRoot(dir.path());
    AnimationLoader::ClearCache();
    // The sound controller has a single clip, C, of length 1. The second case replaces D, which is
    // not among its clips, and is refused for it.
    dir.Write("Animations/Base.json", Controller("[]", R"([{"name": "A", "clip": "C"}])", R"({"C": {"length": 1}})"));
    // Valid JSON, but a list where an object is needed.
    dir.Write("Animations/Broken.json", "[]");
    struct Case {
        const char* text;
        const char* expected;
    };
    // In the last case the one log line names Animations/Broken and not the set, so the set fails
    // without adding a line of its own.
    const Case cases[] = {
        {R"({"version": 1, "clips": {}})", "at /controller: is missing"},
        {R"({"version": 1, "controller": "Animations/Base", "clips": {"D": {"length": 1}}})", "at /clips/D: replaces no clip"},
        {R"({"version": 1, "controller": "Animations/Base", "spritePrefixes": {"": "x"}})", "an empty prefix"},
        {R"({"version": 1, "controller": "Animations/Broken"})", "Animations/Broken: not a JSON object"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "Animations/Set" + std::to_string(n++);
        dir.Write(path + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(AnimationLoader::LoadOverride(path), nullptr) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.expected)) << log.Lines()[0].text;
    }
    // The replacement is 2 long where the base clip is 1, so the length read below proves that the
    // set's clip is the one found.
    dir.Write("Animations/Good.json", R"({"version": 1, "controller": "Animations/Base", "clips": {"C": {"length": 2}}})");
    auto set = AnimationLoader::LoadOverride("Animations/Good");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Replacement("C")->length, 2.0f);
}

// Every file of the demo set loads, and every sprite it names is in the assets.
TEST(AnimationLoader, DemoSetLoadsAndItsSpritesExist) {
    // From here on the real assets are read, so the cache is cleared as well to drop what was
    // loaded from other roots.
    Resources::SetRoot(test::AssetsDir());
    AnimationLoader::ClearCache();
    // One capture spans all the files, so a single line logged by any of them fails the test at
    // the end.
    LogCapture log;
    const auto files = Resources::ListFolder("Animations/Demo");
    // An empty or misplaced folder would otherwise pass, since the loops below would have nothing
    // to check.
    ASSERT_FALSE(files.empty());
    std::set<std::string> sprites;
    // Gathers names into a set, so a sprite used by many frames or clips is looked up once. Tracks
    // without sprites add nothing.
    auto collect = [&](const std::vector<AnimationClip>& clips) {
        for (const AnimationClip& clip : clips)
            for (const AnimationTrack& t : clip.tracks) sprites.insert(t.sprites.begin(), t.sprites.end());
    };
    for (const std::string& file : files) {
        auto text = Resources::LoadText(file);
        ASSERT_TRUE(text);
        // The raw text decides which loader to use: a file containing the quoted word "controller"
        // is taken as a set. A controller file must therefore not hold that quoted word anywhere,
        // or it would go to the wrong loader.
        if (text->find("\"controller\"") != std::string::npos) {
            auto set = AnimationLoader::LoadOverride(file);
            ASSERT_NE(set, nullptr) << file;
            auto base = AnimationLoader::LoadController(set->controller);
            ASSERT_NE(base, nullptr) << file;
            collect(set->clips);
            // The base clips are also taken as this set shows them, since its prefix rules can
            // turn their sprite names into others that must exist too. A clip for which Resolve
            // gives nothing is passed over.
            for (const AnimationClip& clip : base->clips)
                if (auto resolved = set->Resolve(clip)) collect({*resolved});
        } else {
            auto controller = AnimationLoader::LoadController(file);
            ASSERT_NE(controller, nullptr) << file;
            collect(controller->clips);
        }
    }
    // The message after << is evaluated only when the check fails, and then there is at least one
    // line to index.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(Resources::Find(sprite, {".svg", ".png"})) << "missing sprite " << sprite;
}

}  // namespace
}  // namespace hamroll
