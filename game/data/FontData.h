#pragma once
// A font set: the font every text element of a language uses (FontAsset) and a material per
// look (FontMaterialPreset: outline, colour, shadow, weight). Authored as JSON under "Fonts/":
//
//   { "version": 1,
//     "FontAsset": { "faces": [
//         { "file": "NotoSansCJK-Regular.ttc", "boldFile": "NotoSansCJK-Bold.ttc", "face": 2,
//           "languageFaces": { "Chinese": 3 } },          // face index per language (.ttc)
//         { "file": "DejaVuSans.ttf", "boldFile": "DejaVuSans-Bold.ttf" } ] },   // next choice
//     "FontMaterialPreset": "Fonts/FontMaterialPreset" }   // or the array itself:
//       [ { "style": "OUTLINE_DEFAULT", "fontMaterial": { "outlineColor": "#4A2C17",
//           "outlineWidth": 4, "color": "#FFFFFF", "shadowColor": "#00000080",
//           "shadowOffset": {"x": 3, "y": -3}, "bold": true } }, ... ]
//
// Font files are looked up by name in the font folders (FontSearchFolders), in order:
//   1. each folder of the environment variable HAMROLL_FONT_PATH (separated by ':'),
//   2. the assets folder's "Fonts",
//   3. /usr/share/fonts/opentype/noto, /usr/share/fonts/truetype/noto,
//      /usr/share/fonts/truetype/dejavu,
//   4. /usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts, ~/.fonts (with their
//      subfolders).
// An absolute "file" is taken as it is. The first face whose file exists is used. When none
// exists: one error line and any font file found in those folders; when there is none at all,
// an empty path, which the text renderer answers with its own default face.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/data/FontLibrary.h"
#include "game/data/StringLoader.h"

namespace hamroll {

// The face chosen for one language, as the text renderer opens it.
struct FontFace {
    std::string path;       // font file; empty: the renderer's default face
    int faceIndex = 0;      // face inside a collection (.ttc)
    std::string boldPath;   // empty: no bold file (bold is then drawn by the renderer)
    int boldFaceIndex = 0;
    bool operator==(const FontFace&) const = default;
};

// The look of one style. A material without outline or shadow turns them off.
struct FontMaterial {
    std::optional<Color> color;  // when set, replaces the element's text colour
    Color outlineColor = Color::Black();
    float outlineWidth = 0;      // interface units; 0: no outline
    bool hasShadow = false;
    Color shadowColor = {0, 0, 0, 0.5f};
    Vector2 shadowOffset{3, -3};
    bool bold = false;           // use the font's bold face
};

struct FontStyle {
    FontLibrary::Style style = FontLibrary::Style::DEFAULT;
    FontMaterial fontMaterial;
};

class FontData {
public:
    static constexpr int kVersion = 1;

    FontFace FontAsset;  // the face every text element of the set uses
    std::vector<FontStyle> FontMaterialPreset;

    // The material of the first preset entry with this style, or null.
    const FontMaterial* GetStyle(FontLibrary::Style style) const;

    // Loads a font set resource and picks its face for `language`. A missing or broken
    // resource logs one line and yields a set with the fallback face and no materials.
    static FontData Load(const std::string& resource, StringLoader::LanguageSetting language);
    // Same from JSON text; `where` names the source in log lines.
    static FontData FromText(const std::string& text, const std::string& where,
                             StringLoader::LanguageSetting language);

    // The folders font files are looked up in (see above). SetFontSearchFolders replaces
    // them (tests); an empty list restores the default.
    static std::vector<std::filesystem::path> FontSearchFolders();
    static void SetFontSearchFolders(std::vector<std::filesystem::path> folders);
    // A font file by name in the search folders (or as an absolute path), or nullopt.
    static std::optional<std::filesystem::path> FindFontFile(const std::string& file);
    // Any font file (.ttf, .otf, .ttc) in the search folders, or nullopt.
    static std::optional<std::filesystem::path> AnyFontFile();

private:
    static FontData Parse(const std::string& text, const std::string& where, StringLoader::LanguageSetting language);
};

}  // namespace hamroll
