/*
 * Finds illustrations by a name that is not stored but derived from each entry's resource path
 * during the lookup. Parse fills Resources, and GetIllustration returns the full path of the first
 * match.
 */
#include "game/core/IllustLibrary.h"

#include "game/core/ResourceCatalogue.h"

namespace hamroll {

using Content = IllustLibrary::IllustLibraryContent;

std::string IllustLibrary::PictureName(const std::string& resourcePath) {
    size_t slash = resourcePath.find_last_of('/');
    // A path without a slash is its own name; one that ends in a slash yields an empty name.
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

std::string IllustLibrary::GetIllustration(const std::string& name) const {
    const Content* e =
        ResourceCatalogue::First(Resources, [&](const Content& c) { return PictureName(c.Illustration) == name; });
    return ResourceCatalogue::MemberOr(e, &Content::Illustration);
}

std::optional<IllustLibrary> IllustLibrary::Parse(const std::string& text, const std::string& where,
                                                  std::string* error) {
    return ResourceCatalogue::ParseLibrary<IllustLibrary>(text, where, error, [](JsonReader& in, Content& e) {
        ResourceCatalogue::Require(in, "Illustration");
        // The emptiness test counts only after a good read, so an earlier failure does not also
        // raise this message.
        if (in.Read("Illustration", e.Illustration) && in.Ok() && e.Illustration.empty())
            in.Fail("Illustration", "must name a picture");
    });
}

}  // namespace hamroll
