// Sprite-sheet animation data: clips by name, the sheet shown (main or override), bad files.
#include <gtest/gtest.h>

#include "game/monsters/SpriteAnimationData.h"

namespace hamroll {
namespace {

// Override 0 is one sprite shorter than the main sheet, so index 2 exists in the main sheet and in
// override 1 but not in override 0. The second Idle has no keyframes, so a clip's length tells
// which of the two a lookup returned.
const char* kData = R"({"version": 1,
  "spriteSheet": ["s/a", "s/b", "s/c"],
  "overrideData": [{"spriteSheet": ["g/a", "g/b"]}, {"spriteSheet": ["r/a", "r/b", "r/c"]}],
  "Clips": [{"clipName": "Idle", "Keyframes": [{"SpriteIndex": 0, "Time": 0}, {"SpriteIndex": 1, "Time": 0.25}]},
            {"clipName": "Run", "Keyframes": [{"SpriteIndex": 2, "Time": 0}]},
            {"clipName": "Idle", "Keyframes": []}]})";

TEST(SpriteAnimationDataTest, ClipsAndSheets) {
    std::string error;
    auto data = SpriteAnimationData::Parse(kData, "Hamster", &error);
    ASSERT_TRUE(data) << error;
    const SpriteAnimationClip* idle = data->GetClip("Idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->Length(), 2);  // the first clip of that name
    // A keyframe holds until the next one's time, and a time exactly on a keyframe, here 0.25,
    // already selects it.
    EXPECT_EQ(idle->KeyframeAt(0.1f), 0);
    EXPECT_EQ(idle->KeyframeAt(0.25f), 1);
    EXPECT_EQ(data->GetClip("Jump"), nullptr);

    struct Case {
        bool useOverride;
        int current;
        int index;
        const char* sprite;
    };
    // With overrides off the chosen override index is ignored. With them on, a missing sprite or
    // sheet gives an empty name, with no fallback to the main sheet: override 0 at index 2 is not
    // "s/c".
    for (const Case& c : {Case{false, 1, 2, "s/c"}, Case{true, 0, 1, "g/b"}, Case{true, 1, 2, "r/c"},
                          Case{true, 0, 2, ""}, Case{true, 5, 0, ""}, Case{false, 0, -1, ""}}) {
        // The rows share one data object, so each sets both values afresh.
        data->isUseOverrideData = c.useOverride;
        data->ChangeOverrideDataIndex(c.current);
        EXPECT_EQ(data->GetSprite(c.index), c.sprite) << c.useOverride << " " << c.current << " " << c.index;
    }
}

TEST(SpriteAnimationDataTest, BadFilesNameThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Places count from 0: times 0.5 then 0.2 run backwards, so the second keyframe, Keyframes/1,
    // is blamed.
    const Case cases[] = {
        {R"({"spriteSheet": []})", "/version"},
        {R"({"version": 1, "spriteSheet": "a"})", "/spriteSheet"},
        {R"({"version": 1, "spriteSheet": ["a"], "Clips": [{"clipName": "X", "Keyframes": [{"SpriteIndex": 1, "Time": 0}]}]})",
         "/Clips/0/Keyframes/0/SpriteIndex"},
        {R"({"version": 1, "spriteSheet": ["a"], "Clips": [{"clipName": "X", "Keyframes": [
            {"SpriteIndex": 0, "Time": 0.5}, {"SpriteIndex": 0, "Time": 0.2}]}]})", "/Clips/0/Keyframes/1/Time"},
        {R"({"version": 1, "Clips": [{"Keyframes": []}]})", "/Clips/0/clipName"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteAnimationData::Parse(c.text, "Hamster", &error)) << c.text;
        EXPECT_NE(error.find("Hamster at " + std::string(c.place)), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hamroll
