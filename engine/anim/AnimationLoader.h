#pragma once
// Loads animation controllers and animation sets (overrides) by resource path and caches them;
// Resources::ReleaseUnused drops the ones no Animator holds. A file that is missing, is not
// JSON, has a newer format version or holds a bad value yields nullptr and one log line naming
// the file, the JSON pointer and the problem; the failure is remembered, so it is logged once.
//
// Controller file (Animations/<...>.json), format version 1:
//   { "version": 1,
//     "parameters": [ {"name": "IsMove", "type": "bool", "default": false},
//                     {"name": "Fall", "type": "trigger"},
//                     {"name": "speed", "type": "float", "default": 0},
//                     {"name": "skin", "type": "int", "default": 0} ],
//     "defaultState": "Idle",                          (optional; the first state otherwise)
//     "states": [
//       { "name": "Idle", "clip": "Idle",             (no clip: an empty state lasting 1 s)
//         "speed": 1, "speedParameter": "speed",      (optional float parameter multiplying speed)
//         "behaviours": [ {"type": "IdleMotionChanger", ...its settings} ],
//         "transitions": [
//           { "to": "Run", "conditions": [ {"param": "IsMove", "equals": true} ] },
//           { "to": "Special", "exitTime": 1.0 } ] } ],
//     "anyState": [ { "to": "Fall", "conditions": [ {"param": "Fall"} ], "canTransitionToSelf": false } ],
//     "clips": { "Idle": <clip>, ... } }
//
// Conditions: {"param": T} for a trigger (set) or a bool (true); a bool also takes
// "equals"/"notEquals": true|false; an int "equals", "notEquals", "greater" or "less" with a
// whole number; a float "greater" or "less". All conditions of a transition must hold; the
// triggers among them are consumed when it fires. "exitTime" (normalized, loops counted: 1.5 is
// halfway through the second pass) makes the transition wait until the state has played that
// far. Any-state transitions are checked first, then the state's own, in order; at most one
// transition fires per step.
//
// Clip:
//   { "length": 0.5, "loop": true,                  (seconds; implied by "fps" sprite tracks)
//     "tracks": [
//       {"property": "sprite", "target": "Body", "fps": 8, "sprites": ["Sprites/Demo/Anim/a", ...]},
//       {"property": "sprite", "keys": [ {"time": 0, "value": "Sprites/Demo/Anim/a"} ]},
//       {"property": "rotation", "keys": [ {"time": 0, "value": 0}, {"time": 0.5, "value": -360} ]},
//       {"property": "position", "interpolation": "smooth", "keys": [ {"time": 0, "value": {"x": 0, "y": 0.1}} ]},
//       {"property": "scale", "keys": [ {"time": 0, "value": {"x": 1.2, "y": 0.8}} ]},
//       {"property": "color", "keys": [ {"time": 0, "value": "#FFFFFF80"} ]},
//       {"property": "flipX" | "flipY", "keys": [ {"time": 0, "value": true} ]},
//       {"property": "active", "target": "Beam", "keys": [ {"time": 0, "value": false} ]},
//       {"property": "enabled", "component": "BoxCollider2D", "keys": [ {"time": 0.2, "value": true} ]} ],
//     "events": [ {"time": 0.3, "function": "DropBullet", "argument": ""} ] }
// "target" is a child path from the animated object ("" or absent: the object itself). Sprite,
// colour and flips go to its SpriteRenderer, or its UI Image; position (local, world units),
// rotation (degrees about z, counter-clockwise) and scale to its Transform. Key times ascend
// within 0 .. length. "interpolation" is "step" or an easing curve of engine/core/Easing.h:
// "linear" (default), "smooth", "outBack", "inOutSine", ...; sprites and on/off values always step. Before the first key a track holds the first key's value.
//
// Animation set (override) file:
//   { "version": 1, "controller": "Animations/Demo/Hamster",
//     "clips": { "Idle": <clip>, ... },              (replacements, by the name they replace)
//     "spritePrefixes": { "Sprites/Demo/Anim/hamster_": "Sprites/Demo/Anim/grey_" } }
// Clips it does not replace have their sprite paths rewritten by the longest matching prefix.
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationOverride.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"

namespace hamroll {

class AnimationLoader {
public:
    static constexpr int FormatVersion = 1;

    // The controller at a resource path ("Animations/Demo/Ball"), shared; nullptr when bad.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& resourcePath);
    // The animation set at a resource path; its controller is loaded (and checked) with it.
    static std::shared_ptr<const AnimationOverride> LoadOverride(const std::string& resourcePath);

    // Parses controller text without the cache; `where` names it in the error.
    static std::optional<AnimatorController> ParseController(const std::string& text, const std::string& where,
                                                             std::string* error);

    // Checks a document's "version": present, whole, and not newer than FormatVersion.
    static bool CheckVersion(JsonReader& in);
    // Forgets every cached file, good or bad (Animators keep what they hold).
    static void ClearCache();
};

}  // namespace hamroll
