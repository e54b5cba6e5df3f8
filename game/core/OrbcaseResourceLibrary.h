#pragma once
// The ball catalogue ("Catalogues/OrbcaseResourceLibrary"): per ball, by its table unique index,
// the picture of the ball selection and new-item popup and the animation set of the ball in
// play. An entry's position is the ball's slot, the index of the save record's BallData.
// Resource paths; "" when no entry matches. File format in ResourceCatalogue.h; an entry:
//   { "Label": "Clear", "UniqueIndex": 120001, "Illust": "Sprites/Ball/Illust/B1",
//     "inGameAnimator": "Animations/Player/Ball_120001" }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

class OrbcaseResourceLibrary {
public:
    static constexpr const char* DefaultPath = "Catalogues/OrbcaseResourceLibrary";

    struct OrbcaseResourceLibraryContent {
        std::string Label;  // for the editor only
        int32_t UniqueIndex = 0;
        std::string Illust;
        std::string inGameAnimator;
    };

    std::vector<OrbcaseResourceLibraryContent> Resources;

    int Count() const { return static_cast<int>(Resources.size()); }
    // By unique index; the first matching entry wins.
    std::string GetBallImage(int32_t uniqueIndex) const;
    std::string GetBallAnimation(int32_t uniqueIndex) const;
    // The unique index of the ball in a slot; -1 (and one log line) for a slot out of range.
    int32_t GetUniqueIndex(int slot) const;
    const OrbcaseResourceLibraryContent* Find(int32_t uniqueIndex) const;

    static std::optional<OrbcaseResourceLibrary> Parse(const std::string& text, const std::string& where,
                                                       std::string* error);
};

}  // namespace hamroll
