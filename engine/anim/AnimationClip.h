#pragma once
// One authored animation: keyed properties of the animated object (or of its children) over
// `length` seconds, played once or looping, and events that call named operations at given
// clip times. Clips are immutable once loaded and shared by every animator that plays them.
// The JSON form of a clip is documented in engine/anim/AnimationLoader.h.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace hamroll {

// Which value a track keys. Sprite, Color, FlipX and FlipY go to the SpriteRenderer (or the
// UI Image) of the track's target; Position, Rotation and Scale to its Transform (local values);
// Active to the target object's own active flag; Enabled to one component of the target.
enum class AnimatedProperty { Sprite, Color, FlipX, FlipY, Position, Rotation, Scale, Active, Enabled };

// Between two keys: Eased blends along the track's easing curve (linear, smooth, outBack, ...),
// Step holds the earlier key. Sprites and on/off values always step.
enum class Interpolation { Eased, Step };

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Sprite;
    // Child path from the animated object ("Body", "Body/Eyes"); empty for the object itself.
    std::string target;
    // For Enabled: the type name of the component switched ("BoxCollider2D").
    std::string component;
    Interpolation interpolation = Interpolation::Eased;
    Ease ease = Ease::Linear;
    // Key times in seconds, ascending, within the clip. One value list below is filled, by
    // property: vectors (Position, Scale; Rotation keeps degrees in x), colors, sprites, flags.
    std::vector<float> times;
    std::vector<Vector3> vectors;
    std::vector<Color> colors;
    std::vector<std::string> sprites;
    std::vector<char> flags;
    // Position and Scale tracks whose keys never give z leave the target's z alone.
    bool keysZ = false;

    // Index of the key in effect at clip time t: the last one at or before t (0 before the first).
    size_t KeyAt(float t) const;
    // Interpolated values at clip time t.
    Vector3 VectorAt(float t) const;
    Color ColorAt(float t) const;
    const std::string& SpriteAt(float t) const { return sprites[KeyAt(t)]; }
    bool FlagAt(float t) const { return flags[KeyAt(t)] != 0; }

private:
    // The two keys around t and the blend weight between them, after interpolation.
    void Span(float t, size_t& a, size_t& b, float& weight) const;
};

struct AnimationEvent {
    float time = 0;          // seconds into the clip, 0 .. length
    std::string function;    // the operation called (Component::InvokeEvent)
    std::string argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;        // seconds, > 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    // Clip time (0 .. length) shown at `stateTime` seconds since the clip started: wrapped for
    // a looping clip, held at the end for one that plays once.
    float ClipTime(double stateTime) const;

    // Reads a clip from its JSON block. On a bad value records the problem in `in` (with its
    // JSON pointer) and returns nullopt.
    static std::optional<AnimationClip> Parse(JsonReader& in, const std::string& name);
};

}  // namespace hamroll
