#pragma once
// An animation set that re-skins a controller: the same states, parameters and transitions,
// other clips or sprites (one per hamster, per ball, per world's doors). It names the
// controller it belongs to, replaces clips by their name in that controller, and may rewrite
// sprite path prefixes in every clip it does not replace. The JSON form is in AnimationLoader.h.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"

namespace hamroll {

class AnimationOverride {
public:
    std::string path;
    std::string controller;  // resource path of the controller
    // Replacement clips, each named after the controller clip it replaces.
    std::vector<AnimationClip> clips;
    // Sprite path prefixes rewritten (from, to), longest `from` first.
    std::vector<std::pair<std::string, std::string>> spritePrefixes;

    const AnimationClip* Replacement(const std::string& clipName) const;
    // The sprite path with its longest matching prefix rewritten (unchanged when none matches).
    std::string MapSprite(const std::string& sprite) const;
    // The clip this set plays in place of `original`: its replacement, or a copy with the
    // sprite prefixes rewritten, or nullopt when it plays the original unchanged.
    std::optional<AnimationClip> Resolve(const AnimationClip& original) const;

    // Reads an override document. With `base`, every replaced clip name must exist in it.
    // On failure returns nullopt and sets *error to "<where> at <JSON pointer>: <problem>".
    static std::optional<AnimationOverride> Parse(const Json& document, const std::string& where,
                                                  const AnimatorController* base, std::string* error);
};

}  // namespace hamroll
