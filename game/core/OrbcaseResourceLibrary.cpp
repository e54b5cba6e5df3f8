/*
 * Answers ball lookups by scanning the entry list in order, and fills that list by giving the
 * shared catalogue parser a lambda that reads one entry. The picture and animation getters both go
 * through Find, whose null result becomes an empty string.
 */
#include "game/core/OrbcaseResourceLibrary.h"

#include "game/core/ResourceCatalogue.h"

namespace hamroll {

const OrbcaseResourceLibrary::OrbcaseResourceLibraryContent* OrbcaseResourceLibrary::Find(int32_t uniqueIndex) const {
    return ResourceCatalogue::First(Resources, [&](const auto& e) { return e.UniqueIndex == uniqueIndex; });
}

std::string OrbcaseResourceLibrary::GetBallImage(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &OrbcaseResourceLibraryContent::Illust);
}
std::string OrbcaseResourceLibrary::GetBallAnimation(int32_t uniqueIndex) const {
    return ResourceCatalogue::MemberOr(Find(uniqueIndex), &OrbcaseResourceLibraryContent::inGameAnimator);
}

int32_t OrbcaseResourceLibrary::GetUniqueIndex(int slot) const {
    // Slots count the kept entries only: if the second of three is skipped on loading, the third
    // answers to slot 1.
    return ResourceCatalogue::UniqueIndexAt(Resources, slot, "ball");
}

std::optional<OrbcaseResourceLibrary> OrbcaseResourceLibrary::Parse(const std::string& text, const std::string& where,
                                                                    std::string* error) {
    return ResourceCatalogue::ParseLibrary<OrbcaseResourceLibrary>(
        text, where, error, [](JsonReader& in, OrbcaseResourceLibraryContent& e) {
            // Without this check an entry lacking the key would keep the default 0 and answer
            // lookups for 0.
            ResourceCatalogue::Require(in, "UniqueIndex");
            in.Read("UniqueIndex", e.UniqueIndex);
            in.Read("Illust", e.Illust);
            in.Read("inGameAnimator", e.inGameAnimator);
        });
}

}  // namespace hamroll
