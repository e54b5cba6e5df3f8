/*
 * Turns the JSON description of an animation clip into checked tracks and events, and samples
 * those tracks at a given time. Parse reads the tracks through ParseTrack, settles the clip
 * length, and only then checks key and event times against it. The first problem is reported on
 * the reader and ends the parse with no clip. Sampling relies on what parsing guarantees: each
 * track has at least one key, its times ascend, and the value list for its property runs parallel
 * to them. ClipTime maps running time into the clip, and Span finds the two keys and the weight
 * that VectorAt and ColorAt blend with.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace hamroll {
namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// The property names a clip may use, matched exactly, case included. A property absent from this
// table is rejected by ParseTrack as unknown.
constexpr PropertyName kProperties[] = {
    {"sprite", AnimatedProperty::Sprite},     {"color", AnimatedProperty::Color},
    {"flipX", AnimatedProperty::FlipX},       {"flipY", AnimatedProperty::FlipY},
    {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
    {"scale", AnimatedProperty::Scale},       {"active", AnimatedProperty::Active},
    {"enabled", AnimatedProperty::Enabled},
};

// Values with nothing in between, such as a picture or a switch. ParseTrack forces these to step,
// whatever interpolation the clip names.
bool IsDiscrete(AnimatedProperty p) {
    return p == AnimatedProperty::Sprite || p == AnimatedProperty::FlipX || p == AnimatedProperty::FlipY ||
           p == AnimatedProperty::Active || p == AnimatedProperty::Enabled;
}

bool IsFlag(AnimatedProperty p) {
    return p == AnimatedProperty::FlipX || p == AnimatedProperty::FlipY || p == AnimatedProperty::Active ||
           p == AnimatedProperty::Enabled;
}

// Read accepts an absent name and leaves the default in place, so mandatory fields go through here
// first.
bool Require(JsonReader& in, const char* name) {
    if (in.Has(name)) return true;
    in.Fail(name, "is missing");
    return false;
}

// Reads one key's "value" into the track's value list for its property.
bool ReadKeyValue(JsonReader& key, AnimationTrack& track) {
    const Json* v = key.Get("value");
    if (!v) {
        key.Fail("value", "is missing");
        return false;
    }
    // A break means the JSON type was wrong and leads to the shared message below the switch; the
    // colour case reports its own, since a string can still be a bad colour.
    switch (track.property) {
        case AnimatedProperty::Sprite:
            if (!v->is_string()) break;
            track.sprites.push_back(v->get<std::string>());
            return true;
        case AnimatedProperty::Color: {
            Color c;
            if (!v->is_string() || !Color::FromHex(v->get<std::string>().c_str(), c)) {
                key.Fail("value", "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return false;
            }
            track.colors.push_back(c);
            return true;
        }
        case AnimatedProperty::Rotation:
            if (!v->is_number()) break;
            // Degrees travel in x, so rotations share the vector list and VectorAt with position
            // and scale.
            track.vectors.push_back({v->get<float>(), 0, 0});
            return true;
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale: {
            if (!v->is_object()) break;
            JsonReader xyz = key.Child("value");
            // Axes left out keep these defaults: a scale of {"x": 2} becomes (2, 1, 1), while a
            // position of {"x": 2} becomes (2, 0, 0).
            Vector3 value = track.property == AnimatedProperty::Scale ? Vector3{1, 1, 1} : Vector3{};
            if (!xyz.Read("x", value.x) || !xyz.Read("y", value.y) || !xyz.Read("z", value.z)) return false;
            // One key naming z is enough to mark the whole track.
            if (xyz.Has("z")) track.keysZ = true;
            track.vectors.push_back(value);
            return true;
        }
        default:
            if (!v->is_boolean()) break;
            track.flags.push_back(v->get<bool>() ? 1 : 0);
            return true;
    }
    const char* expected = track.property == AnimatedProperty::Sprite     ? "a sprite path"
                           : track.property == AnimatedProperty::Rotation ? "a number of degrees"
                           : IsFlag(track.property)                       ? "true or false"
                                                                          : "an object with x and y";
    key.Fail("value", std::string("must be ") + expected);
    return false;
}

// Builds one track from either evenly spaced sprites ("fps") or explicit keys. Only the fps form
// raises fpsLength, which Parse uses when the clip gives no length.
std::optional<AnimationTrack> ParseTrack(JsonReader& in, float& fpsLength) {
    AnimationTrack track;
    std::string property;
    if (!Require(in, "property") || !in.Read("property", property)) return std::nullopt;
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return property == p.name; });
    if (found == std::end(kProperties)) {
        in.Fail("property", "unknown property \"" + property + "\"");
        return std::nullopt;
    }
    track.property = found->property;
    if (!in.Read("target", track.target) || !in.Read("component", track.component)) return std::nullopt;
    if (track.property == AnimatedProperty::Enabled && track.component.empty()) {
        in.Fail("component", "is missing (the type name of the component to switch)");
        return std::nullopt;
    }
    if (track.property == AnimatedProperty::Active && track.target.empty()) {
        // An animator switching its own object off would stop itself mid-step.
        in.Fail("target", "is missing (\"active\" keys a child object)");
        return std::nullopt;
    }
    std::string interpolation = "linear";
    if (!in.Read("interpolation", interpolation)) return std::nullopt;
    if (interpolation == "step") track.interpolation = Interpolation::Step;
    else if (std::optional<Ease> ease = Easing::FromName(interpolation)) track.ease = *ease;
    else {
        in.Fail("interpolation", "must be \"step\" or an easing curve (\"linear\", \"smooth\", \"outBack\", ...), not \"" +
                                     interpolation + "\"");
        return std::nullopt;
    }
    // Done after the name was checked, so a misspelt curve is still an error on a sprite or flag
    // track.
    if (IsDiscrete(track.property)) track.interpolation = Interpolation::Step;

    if (track.property == AnimatedProperty::Sprite && in.Has("fps")) {
        // Sprite-sheet form: evenly spaced frames.
        float fps = 0;
        std::vector<std::string> sprites;
        if (!in.Read("fps", fps) || !Require(in, "sprites") || !in.Read("sprites", sprites)) return std::nullopt;
        if (!(fps > 0)) {
            in.Fail("fps", "must be above 0");
            return std::nullopt;
        }
        if (sprites.empty()) {
            in.Fail("sprites", "is empty");
            return std::nullopt;
        }
        // Four sprites at 8 fps start at 0, 0.125, 0.25 and 0.375; the length is 4 / 8 = 0.5,
        // which gives the last picture its full share too.
        for (size_t i = 0; i < sprites.size(); ++i) track.times.push_back(static_cast<float>(i) / fps);
        track.sprites = std::move(sprites);
        fpsLength = std::max(fpsLength, static_cast<float>(track.sprites.size()) / fps);
        return track;
    }

    const Json* keys = in.Get("keys");
    // An empty list must fail here: Parse calls front() and back() on the times, and sampling
    // indexes key 0.
    if (!keys || !keys->is_array() || keys->empty()) {
        in.Fail("keys", "must be a list of at least one {\"time\", \"value\"}");
        return std::nullopt;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        JsonReader key = in.Element((*keys)[i], i, "keys");
        float time = 0;
        if (!key.IsObject()) {
            key.Fail("time", "key must be an object with time and value");
            return std::nullopt;
        }
        if (!Require(key, "time") || !key.Read("time", time) || !ReadKeyValue(key, track)) return std::nullopt;
        // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, KeyAt(1) picks the
        // second of the pair.
        if (!track.times.empty() && time < track.times.back()) {
            key.Fail("time", "keys must be in time order");
            return std::nullopt;
        }
        track.times.push_back(time);
    }
    return track;
}

}  // namespace

// With keys at 0, 0.5 and 1, a time of 0.7 gives key 1. Times before the first key also give key
// 0.
size_t AnimationTrack::KeyAt(float t) const {
    // Last key whose time is <= t.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

void AnimationTrack::Span(float t, size_t& a, size_t& b, float& weight) const {
    a = KeyAt(t);
    b = a + 1 < times.size() ? a + 1 : a;
    weight = 0;
    // Weight 0 holds key a: past the last key, on step tracks, and before the first key.
    if (b == a || interpolation == Interpolation::Step || t <= times[a]) return;
    float span = times[b] - times[a];
    weight = span > 0 ? Mathf::Clamp01((t - times[a]) / span) : 1.0f;
    weight = Easing::Apply(ease, weight);
}

Vector3 AnimationTrack::VectorAt(float t) const {
    size_t a, b;
    float w;
    Span(t, a, b, w);
    const Vector3 &va = vectors[a], &vb = vectors[b];
    // Not Vector3::Lerp: eased weights may overshoot (outBack), and rotations may run past 360.
    return {va.x + (vb.x - va.x) * w, va.y + (vb.y - va.y) * w, va.z + (vb.z - va.z) * w};
}

// Needs a colour track; on other tracks the colors list is empty and the index would be out of
// range.
Color AnimationTrack::ColorAt(float t) const {
    size_t a, b;
    float w;
    Span(t, a, b, w);
    return Color::Lerp(colors[a], colors[b], w);
}

// For a length of 2, a state time of 5 gives 2 without loop and 1 with it. A looping clip at
// exactly 4 gives 0, so it never lands on its end. The remainder is taken in double, which keeps
// long running times precise.
float AnimationClip::ClipTime(double stateTime) const {
    if (stateTime <= 0) return 0;
    if (!loop) return static_cast<float>(std::min<double>(stateTime, length));
    double t = std::fmod(stateTime, static_cast<double>(length));
    return static_cast<float>(t < 0 ? t + length : t);
}

std::optional<AnimationClip> AnimationClip::Parse(JsonReader& in, const std::string& name) {
    AnimationClip clip;
    clip.name = name;
    // Remembered because clip.length alone can't tell a given value from its default.
    const bool hasLength = in.Has("length");
    if (!in.Read("length", clip.length) || !in.Read("loop", clip.loop)) return std::nullopt;

    float fpsLength = 0;
    const Json* tracks = in.Get("tracks");
    if (tracks) {
        if (!tracks->is_array()) {
            in.Fail("tracks", "must be a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < tracks->size(); ++i) {
            JsonReader t = in.Element((*tracks)[i], i, "tracks");
            auto track = ParseTrack(t, fpsLength);
            if (!track) return std::nullopt;
            clip.tracks.push_back(std::move(*track));
        }
    }
    // A written length wins over the implied one. Without it the longest fps track decides: 0.5
    // and 0.75 seconds give 0.75.
    if (!hasLength) {
        if (fpsLength <= 0) {
            in.Fail("length", "is missing (seconds; only sprite tracks with \"fps\" imply it)");
            return std::nullopt;
        }
        clip.length = fpsLength;
    }
    if (!(clip.length > 0) || !std::isfinite(clip.length)) {
        in.Fail("length", "must be above 0");
        return std::nullopt;
    }
    // This has to wait until the length is known. Times ascend within a track, so the first and
    // last key cover the rest; the small tolerance admits rounding in the times.
    for (size_t i = 0; i < clip.tracks.size(); ++i)
        if (clip.tracks[i].times.back() > clip.length + 1e-5f || clip.tracks[i].times.front() < 0) {
            JsonReader t = in.Element((*tracks)[i], i, "tracks");
            t.Fail("keys", "key times must lie within 0 .. length");
            return std::nullopt;
        }

    if (const Json* events = in.Get("events")) {
        if (!events->is_array()) {
            in.Fail("events", "must be a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < events->size(); ++i) {
            JsonReader e = in.Element((*events)[i], i, "events");
            AnimationEvent event;
            if (!e.IsObject()) {
                e.Fail("function", "event must be an object with time and function");
                return std::nullopt;
            }
            if (!Require(e, "time") || !e.Read("time", event.time) || !Require(e, "function") ||
                !e.Read("function", event.function) || !e.Read("argument", event.argument))
                return std::nullopt;
            if (event.function.empty()) {
                e.Fail("function", "is empty");
                return std::nullopt;
            }
            if (event.time < 0 || event.time > clip.length + 1e-5f) {
                e.Fail("time", "must lie within 0 .. length");
                return std::nullopt;
            }
            // Pulls back an event that passed only through the tolerance, so no event lies beyond
            // the end of the clip.
            event.time = std::min(event.time, clip.length);
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order; the stable sort keeps those with equal times in file
        // order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace hamroll
