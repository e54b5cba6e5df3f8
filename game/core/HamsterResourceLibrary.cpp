/*
 * Looks up a hamster's pictures, animation set and voice in entries read from JSON. Parse fills
 * Resources; the getters then pass a unique index through Find and give the resulting entry, or
 * null, to MemberOr with the member they want, so the fallback is decided there. GetUniqueIndex
 * goes the other way, from a position in Resources to a unique index, which makes the order of the
 * entries significant.
 */
#include "game/core/HamsterResourceLibrary.h"

#include "game/core/ResourceCatalogue.h"

namespace hamroll {

// The result points into Resources, so it must not be kept across a change to that vector.
const HamsterResourceLibrary::HamsterResourceLibraryContent* HamsterResourceLibrary::Find(int32_t uniqueIndex) const {
    return ResourceCatalogue::First(Resources, [&](const auto& e) { return e.UniqueIndex == uniqueIndex; });
}

std::string HamsterResourceLibrary::GetHamsterImage(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::Illust);
}
std::string HamsterResourceLibrary::GetHamsterButtonImage(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::ButtomImage);
}
std::string HamsterResourceLibrary::GetHamsterStandImage(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::StandImage);
}
std::string HamsterResourceLibrary::GetHamsterDeadImage(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::DeadImage);
}
std::string HamsterResourceLibrary::GetHamsterAnimation(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::inGameAnimator);
}
SoundLibrary::SE HamsterResourceLibrary::GetVoiceIndex(int32_t uniqueIndex) const {
    // The fallback is passed explicitly here, while the path getters above rely on MemberOr's own.
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &HamsterResourceLibraryContent::Voice, DefaultVoice);
}

int32_t HamsterResourceLibrary::GetUniqueIndex(int slot) const {
    return ResourceCatalogue::UniqueIndexAt(Resources, slot, "hamster");
}

std::optional<HamsterResourceLibrary> HamsterResourceLibrary::Parse(const std::string& text, const std::string& where,
                                                                    std::string* error) {
    return ResourceCatalogue::ParseLibrary<HamsterResourceLibrary>(
        text, where, error, [](JsonReader& in, HamsterResourceLibraryContent& e) {
            // The lookups match on this key, so it is the one field an entry must have.
            ResourceCatalogue::Require(in, "UniqueIndex");
            in.Read("UniqueIndex", e.UniqueIndex);
            in.Read("Illust", e.Illust);
            in.Read("ButtomImage", e.ButtomImage);
            in.Read("inGameAnimator", e.inGameAnimator);
            in.Read("DeadImage", e.DeadImage);
            in.Read("StandImage", e.StandImage);
            std::string voice;
            // The voice is optional and e.Voice starts as DefaultVoice. A name that ParseSE does
            // not know is reported as a failure instead of quietly becoming the default.
            if (in.Get("Voice") && in.Read("Voice", voice)) {
                if (auto se = SoundLibrary::ParseSE(voice))
                    e.Voice = *se;
                else
                    in.Fail("Voice", "\"" + voice + "\" is not a sound identifier");
            }
        });
}

}  // namespace hamroll
