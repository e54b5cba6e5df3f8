#pragma once
// A sprite-sheet animation: which sprite of a sheet shows from which time on. Keyframes are
// in time order; a keyframe holds until the next one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace hamroll {

class SpriteAnimationClip {
public:
    struct KeyframeData {
        int32_t SpriteIndex = 0;  // entry of the sprite sheet
        float Time = 0;           // seconds from the clip's start
        bool operator==(const KeyframeData&) const = default;
    };

    std::string clipName;
    std::vector<KeyframeData> Keyframes;

    // The number of keyframes.
    int Length() const { return static_cast<int>(Keyframes.size()); }
    // The keyframe in effect at `time` seconds: the last one at or before it (the first one
    // before the first key); -1 for a clip without keyframes.
    int KeyframeAt(float time) const;

    // Reads {"clipName": "Idle", "Keyframes": [{"SpriteIndex": 0, "Time": 0}, ...]}. Times must
    // be ascending and not negative, indexes not negative. On a bad value records it in `in`
    // and returns nullopt.
    static std::optional<SpriteAnimationClip> Parse(JsonReader& in);
};

}  // namespace hamroll
