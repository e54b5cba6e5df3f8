#pragma once
// One cutscene's authored data, "Cutscene/TimelineData_{n}.json" (n = 1..10 the world openings,
// 11 the ending):
//   {"version": 1, "worldType": 3, "mapIndex": 1,
//    "timeline": {...engine/anim/Timeline.h, with the cutscene's own track types below...},
//    "contents": [{"trackIndex": 0, "sourceName": "Biscuit"}],
//    "additionalObjects": [
//      {"name": "Biscuit", "template": "CutsceneBall", "position": {"x": -1, "y": 6},
//       "animationSets": {"": "Animations/Player/Hamster_100003"}},
//      {"name": "Moon", "components": [...], "children": [...]}]}
// worldType and mapIndex (1-based) pick the backdrop map, Maps/World{w}/Stage6/. An actor is an
// object template ("template", then its "name", "position", "scale", "active" over the
// template's, and "animationSets": child path -> animation set for its Animators) or a whole
// object description in the template format. `contents` binds timeline tracks to actors by name.
//
// Cutscene track types, with their clip members:
//   Dialogue   "talkStringIndex" (string key), "characterUniqueIndex" (hamster unique index; 0 for
//              a system line), "isHideCutscene" (true: only hides the dialogue panel)
//   Audio      "clip" (sound resource path), played on the bound actor's AudioSource
//   NextLevel  none: the end of the cutscene
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/Json.h"

namespace hamroll {

struct BindingContent {
    int32_t trackIndex = 0;
    std::string sourceName;
};

struct TimelineData {
    static constexpr int Version = 1;
    static constexpr const char* Folder = "Cutscene/";
    static constexpr int WorldCount = 10;
    static constexpr int MaxMapIndex = 9;

    Timeline timeline;
    int worldType = 1;
    int mapIndex = 1;
    std::vector<BindingContent> contents;
    Json additionalObjects = Json::array();

    // "Cutscene/TimelineData_{n}".
    static std::string ResourcePath(int cutsceneIndex);
    // Reads a whole file: nullopt with one line's reason (the file and the JSON pointer) in *error
    // when anything in it is bad.
    static std::optional<TimelineData> Parse(const std::string& text, const std::string& where, std::string* error);
    // The resource of cutscene n, read and parsed.
    static std::optional<TimelineData> Load(int cutsceneIndex, std::string* error);
};

}  // namespace hamroll
