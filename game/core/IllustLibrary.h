#pragma once
// The illustration catalogue ("Catalogues/IllustLibrary"): pictures found by their own name,
// the last part of their resource path ("Sprites/Illust/Cheer" is "Cheer"). File format in
// ResourceCatalogue.h; an entry: { "Label": "...", "Illustration": "Sprites/Illust/Cheer" }
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

class IllustLibrary {
public:
    static constexpr const char* DefaultPath = "Catalogues/IllustLibrary";

    struct IllustLibraryContent {
        std::string Label;  // for the editor only
        std::string Illustration;
    };

    std::vector<IllustLibraryContent> Resources;

    int Count() const { return static_cast<int>(Resources.size()); }
    // The first picture of that name, or "".
    std::string GetIllustration(const std::string& name) const;
    // "Cheer" for "Sprites/Illust/Cheer".
    static std::string PictureName(const std::string& resourcePath);

    static std::optional<IllustLibrary> Parse(const std::string& text, const std::string& where, std::string* error);
};

}  // namespace hamroll
