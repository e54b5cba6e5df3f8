/*
 * Turns a cutscene's JSON text into a TimelineData, or into a single error text for the caller.
 * Load fetches the resource and hands it to Parse, which checks the map choice, the timeline, the
 * bindings and the actors in that order and stops at the first problem. The readers made with
 * Child and Element share the error slot of the reader they came from, so a failure deep inside a
 * clip is still found in the outermost one.
 */
#include "game/cutscene/TimelineData.h"

#include "engine/core/Resources.h"

namespace hamroll {

namespace {

// Returns false so that a check can record its problem and leave in one statement.
bool Fail(JsonReader& in, const char* member, const std::string& problem) {
    in.Fail(member, problem);
    return false;
}

// The cutscene's own clip members, checked once here so playing never meets a bad one.
bool CheckClips(JsonReader& timeline) {
    // A timeline without tracks, or a track without clips, passes: the null pointer just skips the
    // loop.
    const Json* list = timeline.Get("tracks");
    for (size_t t = 0; list && t < list->size(); ++t) {
        const Json& tracks = *list;
        JsonReader track = timeline.Element(tracks[t], t, "tracks");
        const std::string type = tracks[t].value("type", std::string());
        const Json* clips = track.Get("clips");
        for (size_t c = 0; clips && c < clips->size(); ++c) {
            JsonReader clip = track.Element((*clips)[c], c, "clips");
            if (type == "Dialogue") {
                bool hide = false;
                // The number is read only to check that it has the right type; its value is
                // dropped here.
                int32_t hamster = 0;
                std::string key;
                if (!clip.Read("isHideCutscene", hide) || !clip.Read("characterUniqueIndex", hamster) ||
                    !clip.Read("talkStringIndex", key))
                    return false;
                // A clip that only hides the panel may have an empty key; one that shows a line
                // may not.
                if (!hide && key.empty()) return Fail(clip, "talkStringIndex", "a line needs its string key");
            } else if (type == "Audio") {
                std::string sound;
                if (!clip.Read("clip", sound)) return false;
                if (sound.empty()) return Fail(clip, "clip", "names no sound");
            }
        }
    }
    return true;
}

// Checks the actors but converts nothing, since TimelineData keeps the list as raw JSON.
bool CheckActors(JsonReader& in, const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        JsonReader actor = in.Element(list[i], i, "additionalObjects");
        if (!actor.IsObject()) return Fail(actor, "", "an actor must be an object");
        // An empty template name is accepted, because an actor may instead carry its whole
        // description.
        std::string name, tmpl;
        if (!actor.Read("name", name) || !actor.Read("template", tmpl)) return false;
        if (name.empty()) return Fail(actor, "name", "an actor needs a name");
        if (const Json* sets = actor.Get("animationSets")) {
            if (!sets->is_object()) return Fail(actor, "animationSets", "must map child paths to animation sets");
            for (auto it = sets->begin(); it != sets->end(); ++it)
                if (!it->is_string()) return Fail(actor, "animationSets", "\"" + it.key() + "\" must name an animation set");
        }
    }
    return true;
}

}  // namespace

std::string TimelineData::ResourcePath(int cutsceneIndex) {
    return std::string(Folder) + "TimelineData_" + std::to_string(cutsceneIndex);
}

std::optional<TimelineData> TimelineData::Parse(const std::string& text, const std::string& where, std::string* error) {
    std::optional<Json> doc = ParseVersionedJson(text, where, Version, error);
    if (!doc) return std::nullopt;
    JsonReader in(*doc, where);
    TimelineData data;
    // Takes the message at the moment it is called, so the problem must already be recorded in
    // `in`.
    auto failed = [&]() -> std::optional<TimelineData> {
        if (error) *error = in.Error();
        return std::nullopt;
    };
    if (!in.Read("worldType", data.worldType) || !in.Read("mapIndex", data.mapIndex)) return failed();
    // The limits are spelled out again in the two messages, so a change of WorldCount or
    // MaxMapIndex has to be made there too.
    if (data.worldType < 1 || data.worldType > WorldCount) {
        in.Fail("worldType", "must be a world 1..10");
        return failed();
    }
    if (data.mapIndex < 1 || data.mapIndex > MaxMapIndex) {
        in.Fail("mapIndex", "must be a map 1..9");
        return failed();
    }
    const Json* timeline = in.Get("timeline");
    if (!timeline) {
        in.Fail("timeline", "is missing");
        return failed();
    }
    JsonReader tl = in.Child("timeline");
    std::optional<Timeline> parsed = Timeline::Parse(tl);
    // The clips are checked only once the timeline itself has parsed; both steps use `tl`, which
    // lets failed() report either one.
    if (!parsed || !CheckClips(tl)) return failed();
    data.timeline = std::move(*parsed);

    if (const Json* contents = in.Get("contents")) {
        if (!contents->is_array()) {
            in.Fail("contents", "must be a list");
            return failed();
        }
        for (size_t i = 0; i < contents->size(); ++i) {
            JsonReader e = in.Element((*contents)[i], i, "contents");
            BindingContent b;
            if (!e.IsObject()) {
                e.Fail("", "a binding must be an object");
                return failed();
            }
            if (!e.Read("trackIndex", b.trackIndex) || !e.Read("sourceName", b.sourceName)) return failed();
            data.contents.push_back(std::move(b));
        }
    }
    if (const Json* actors = in.Get("additionalObjects")) {
        if (!actors->is_array()) {
            in.Fail("additionalObjects", "must be a list");
            return failed();
        }
        if (!CheckActors(in, *actors)) return failed();
        // Copied only after every actor has passed; without the member the list stays an empty
        // array.
        data.additionalObjects = *actors;
    }
    return data;
}

// Parse gets the resource path as `where`, so its messages name the cutscene at fault.
std::optional<TimelineData> TimelineData::Load(int cutsceneIndex, std::string* error) {
    const std::string path = ResourcePath(cutsceneIndex);
    std::optional<std::string> text = Resources::TryLoadText(path);
    if (!text) {
        if (error) *error = path + ": no such cutscene file";
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

}  // namespace hamroll
