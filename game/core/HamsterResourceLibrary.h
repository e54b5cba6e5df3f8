#pragma once
// The hamster catalogue ("Catalogues/HamsterResourceLibrary"): per hamster, by its table unique
// index, the pictures (portrait, selection button, game-over and revived pictures), the
// animation set that dresses the ball's hamster in play, and the dialogue voice. An entry's
// position is the hamster's slot, the index of the save record's HamsterData. Pictures and
// animation sets are resource paths; "" when no entry matches. File format in
// ResourceCatalogue.h; an entry:
//   { "Label": "Golden", "UniqueIndex": 100001, "Illust": "Sprites/Hamster/Illust/H01",
//     "ButtomImage": "...", "inGameAnimator": "Animations/Player/Hamster_100001",
//     "DeadImage": "...", "StandImage": "...", "Voice": "TALK_HAM_1" }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/sound/SoundLibrary.h"

namespace hamroll {

class HamsterResourceLibrary {
public:
    static constexpr const char* DefaultPath = "Catalogues/HamsterResourceLibrary";
    static constexpr SoundLibrary::SE DefaultVoice = SoundLibrary::SE::TALK_HAM_1;

    struct HamsterResourceLibraryContent {
        std::string Label;  // for the editor only
        int32_t UniqueIndex = 0;
        std::string Illust;
        std::string ButtomImage;
        std::string inGameAnimator;
        std::string DeadImage;
        std::string StandImage;
        SoundLibrary::SE Voice = DefaultVoice;
    };

    std::vector<HamsterResourceLibraryContent> Resources;

    int Count() const { return static_cast<int>(Resources.size()); }
    // By unique index; the first matching entry wins.
    std::string GetHamsterImage(int32_t uniqueIndex) const;
    std::string GetHamsterButtonImage(int32_t uniqueIndex) const;
    std::string GetHamsterStandImage(int32_t uniqueIndex) const;
    std::string GetHamsterDeadImage(int32_t uniqueIndex) const;
    std::string GetHamsterAnimation(int32_t uniqueIndex) const;
    // TALK_HAM_1 for a hamster without an entry.
    SoundLibrary::SE GetVoiceIndex(int32_t uniqueIndex) const;
    // The unique index of the hamster in a slot; -1 (and one log line) for a slot out of range.
    int32_t GetUniqueIndex(int slot) const;
    const HamsterResourceLibraryContent* Find(int32_t uniqueIndex) const;

    static std::optional<HamsterResourceLibrary> Parse(const std::string& text, const std::string& where,
                                                       std::string* error);
};

}  // namespace hamroll
