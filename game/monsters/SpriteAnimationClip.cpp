/*
 * Reads one clip from JSON, giving up at the first bad value, and finds the keyframe for a given
 * time. The lookup relies on the time order that Parse enforces.
 */
#include "game/monsters/SpriteAnimationClip.h"

#include <cmath>

namespace hamroll {

int SpriteAnimationClip::KeyframeAt(float time) const {
    if (Keyframes.empty()) return -1;
    int found = 0;
    // Of keyframes with equal times the last wins: times 0, 0.2, 0.2 and 0.5 asked at 0.3 give
    // index 2.
    for (int i = 0; i < Length(); ++i)
        if (Keyframes[static_cast<size_t>(i)].Time <= time) found = i;
    return found;
}

std::optional<SpriteAnimationClip> SpriteAnimationClip::Parse(JsonReader& in) {
    SpriteAnimationClip clip;
    if (!in.IsObject()) {
        in.Fail("", "must be an object");
        return std::nullopt;
    }
    if (!in.Read("clipName", clip.clipName) || clip.clipName.empty()) {
        // A failed read has already recorded its error; an absent or empty name still needs one.
        if (in.Ok()) in.Fail("clipName", "is missing");
        return std::nullopt;
    }
    const Json* keys = in.Get("Keyframes");
    if (!keys || !keys->is_array()) {
        in.Fail("Keyframes", "must be a list");
        return std::nullopt;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        JsonReader key = in.Element((*keys)[i], i, "Keyframes");
        KeyframeData data;
        if (!key.Read("SpriteIndex", data.SpriteIndex) || !key.Read("Time", data.Time)) return std::nullopt;
        if (data.SpriteIndex < 0) {
            key.Fail("SpriteIndex", "must not be negative");
            return std::nullopt;
        }
        // NaN would pass both comparisons, hence the finite test. Equal times are accepted.
        if (!std::isfinite(data.Time) || data.Time < 0 ||
            (!clip.Keyframes.empty() && data.Time < clip.Keyframes.back().Time)) {
            key.Fail("Time", "must be a time at or after the previous keyframe's");
            return std::nullopt;
        }
        clip.Keyframes.push_back(data);
    }
    return clip;
}

}  // namespace hamroll
