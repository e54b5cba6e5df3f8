#pragma once
// A sprite-sheet animation set: the sheet (sprite resource paths), clips over it by name, and
// replacement sheets (one per skin) that the same clips can show instead.
//
// File, format version 1:
//   { "version": 1,
//     "spriteSheet": ["Sprites/Hamster/idle_0", ...],
//     "overrideData": [ {"spriteSheet": ["Sprites/Hamster/grey_idle_0", ...]} ],
//     "Clips": [ {"clipName": "Idle", "Keyframes": [{"SpriteIndex": 0, "Time": 0}, ...]} ],
//     "isUseOverrideData": false, "currentData": 0 }
// A keyframe whose index lies outside the main sheet is an error of the file.
#include <optional>
#include <string>
#include <vector>

#include "game/monsters/SpriteAnimationClip.h"

namespace hamroll {

struct SpriteAnimationOverrideData {
    std::vector<std::string> spriteSheet;
};

class SpriteAnimationData {
public:
    static constexpr int FormatVersion = 1;

    std::vector<std::string> spriteSheet;
    std::vector<SpriteAnimationOverrideData> overrideData;
    std::vector<SpriteAnimationClip> Clips;
    bool isUseOverrideData = false;
    int currentData = 0;

    // The first clip of that name, or nullptr.
    const SpriteAnimationClip* GetClip(const std::string& name) const;
    // Entry `index` of the override sheet at currentData while isUseOverrideData is set, else of
    // spriteSheet. An index (or currentData) outside its list gives "" (no sprite).
    std::string GetSprite(int index) const;
    void ChangeOverrideDataIndex(int index) { currentData = index; }

    // On failure returns nullopt with *error = "<where> at <JSON pointer>: <problem>".
    static std::optional<SpriteAnimationData> Parse(const std::string& text, const std::string& where,
                                                    std::string* error);
    // From a resource path; nullopt with one log line when missing or broken.
    static std::optional<SpriteAnimationData> Load(const std::string& resourcePath);
};

}  // namespace hamroll
