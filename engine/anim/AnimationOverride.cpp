/*
 * Decides which clip a set plays in place of each controller clip, and builds sets from their
 * JSON. Resolve first looks for a replacement by name, then tries rewriting the sprite paths, and
 * otherwise reports that the original can be shared. Parse checks the document and sorts the
 * prefixes longest first; MapSprite depends on that order because it takes the first match.
 */
#include "engine/anim/AnimationOverride.h"

#include <algorithm>

#include "engine/anim/AnimationLoader.h"

namespace hamroll {

// The pointer leads into `clips`, so it holds only while the set lives and that list is unchanged.
const AnimationClip* AnimationOverride::Replacement(const std::string& clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

std::string AnimationOverride::MapSprite(const std::string& sprite) const {
    // One rewrite at most: with "Sprites/Demo/Anim/hamster_" mapped to "Sprites/Demo/Anim/grey_",
    // a sprite ending in "hamster_run" ends in "grey_run", and the result is not matched again.
    for (const auto& [from, to] : spritePrefixes)
        if (sprite.compare(0, from.size(), from) == 0) return to + sprite.substr(from.size());
    return sprite;
}

std::optional<AnimationClip> AnimationOverride::Resolve(const AnimationClip& original) const {
    if (const AnimationClip* r = Replacement(original.name)) return *r;
    // Without prefixes nothing can change, so the clip is not copied at all.
    if (spritePrefixes.empty()) return std::nullopt;
    bool touched = false;
    AnimationClip copy = original;
    for (AnimationTrack& track : copy.tracks)
        for (std::string& sprite : track.sprites) {
            std::string mapped = MapSprite(sprite);
            // Only a real difference counts. A clip with no matching sprite yields nullopt, and
            // the caller keeps using the shared original.
            if (mapped != sprite) {
                sprite = std::move(mapped);
                touched = true;
            }
        }
    if (!touched) return std::nullopt;
    return copy;
}

std::optional<AnimationOverride> AnimationOverride::Parse(const Json& document, const std::string& where,
                                                          const AnimatorController* base, std::string* error) {
    // The error is taken from the top reader even when a child reader recorded the problem; the
    // general text covers a top reader that holds none.
    auto fail = [&](JsonReader& in) -> std::optional<AnimationOverride> {
        if (error) *error = in.Ok() ? where + ": unreadable animation set" : in.Error();
        return std::nullopt;
    };
    if (!document.is_object()) {
        if (error) *error = where + ": not a JSON object";
        return std::nullopt;
    }
    JsonReader in(document, where);
    AnimationOverride o;
    o.path = where;
    // Checked before anything else, so a document in a newer format is refused before its fields
    // are interpreted.
    if (!AnimationLoader::CheckVersion(in)) return fail(in);
    if (!in.Has("controller")) {
        in.Fail("controller", "is missing (the controller this set re-skins)");
        return fail(in);
    }
    if (!in.Read("controller", o.controller)) return fail(in);
    if (o.controller.empty()) {
        in.Fail("controller", "is empty");
        return fail(in);
    }
    if (const Json* clips = in.Get("clips")) {
        if (!clips->is_object()) {
            in.Fail("clips", "must be an object of replacement clips by the name they replace");
            return fail(in);
        }
        JsonReader clipsIn = in.Child("clips");
        for (const auto& [name, block] : clips->items()) {
            if (!block.is_object()) {
                clipsIn.Fail(name, "must be an object");
                return fail(in);
            }
            // Without `base` the names go unchecked. With it, a misspelt name fails here instead
            // of leaving a clip that no state would ever play.
            if (base && base->FindClip(name) < 0) {
                clipsIn.Fail(name, "replaces no clip of " + o.controller);
                return fail(in);
            }
            JsonReader ci = clipsIn.Child(name.c_str());
            auto clip = AnimationClip::Parse(ci, name);
            if (!clip) return fail(in);
            o.clips.push_back(std::move(*clip));
        }
    }
    if (const Json* prefixes = in.Get("spritePrefixes")) {
        if (!prefixes->is_object()) {
            in.Fail("spritePrefixes", "must be an object of \"from\": \"to\" path prefixes");
            return fail(in);
        }
        JsonReader pIn = in.Child("spritePrefixes");
        for (const auto& [from, to] : prefixes->items()) {
            // An empty prefix would match every path in MapSprite, since comparing zero characters
            // succeeds.
            if (from.empty() || !to.is_string()) {
                pIn.Fail(from, from.empty() ? "an empty prefix rewrites every sprite" : "must be a path prefix");
                return fail(in);
            }
            o.spritePrefixes.emplace_back(from, to.get<std::string>());
        }
        // For a sprite under "Sprites/Demo/", that 13-character prefix must come before the
        // 8-character "Sprites/", or the shorter one would win. Two different prefixes of equal
        // length cannot both match one path, so their order is free.
        std::stable_sort(o.spritePrefixes.begin(), o.spritePrefixes.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    }
    // Catches a problem that was recorded in the reader without an early return above.
    if (!in.Ok()) return fail(in);
    return o;
}

}  // namespace hamroll
