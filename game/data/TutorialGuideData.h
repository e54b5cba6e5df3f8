#pragma once
// The guides of a tutorial, authored data: each guide is a list of dialogue lines (string keys),
// pictures to show beside some of them, and the mask screen the main-menu tutorial ends on. The
// in-game guide uses only the lines. The game scene's guides are the file
// "Tutorial/TutorialGuideData" ({"version": 1, "guides": [...]}); the main menu's are authored
// on its tutorial component in the same shape.
//
//   {"texts": ["S_TUTORIAL_0_1", ...], "images": [{"picture": 0, "text": 1}], "endEvent": 2}
//
// "endEvent" -1 (or missing) is no end event. A bad member is reported with its JSON pointer and
// the guide keeps what was good.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace hamroll {

struct TutorialGuideData {
    static constexpr const char* DefaultPath = "Tutorial/TutorialGuideData";

    struct GuideImage {
        int textIndex = 0;        // shown next to this line of the guide
        int guideImageIndex = 0;  // which picture
    };
    struct GuideMessage {
        std::vector<std::string> textIndex;  // the lines, as string keys
        std::vector<GuideImage> guideImages;
        bool IsEndEventAvailable = false;
        int EndEventIndex = 0;
    };

    std::vector<GuideMessage> guides;

    // The guide at `index`, or null outside the list.
    const GuideMessage* Guide(int index) const;

    // Reads the list `member` of `in` (nothing when it is missing).
    static TutorialGuideData Read(JsonReader& in, const char* member);
    // A whole file; nullopt (and `error`) when it is not JSON, has no version or a newer one.
    static std::optional<TutorialGuideData> Parse(const std::string& text, const std::string& where, std::string* error);
    // The file at `path` through the resources; an empty set and one log line when it is missing
    // or broken.
    static TutorialGuideData Load(const std::string& path = DefaultPath);
};

}  // namespace hamroll
