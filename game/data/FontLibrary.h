#pragma once
// Chooses the language at start-up and loads the font set that can draw it.
//
// Language, in this order: the authored debug language when debugFontChange is on; else the
// language of the option file when one exists (asked through the option-language source, which
// the save manager provides); else the device language (Application::systemLanguage()):
// Japanese, Korean, Spanish, simplified and traditional Chinese map to their setting, anything
// else to English, with a warning naming the locale and the language chosen.
//
// Font sets (resources, JSON, see FontData.h):
//   Korean, English, Spanish, anything else  "Fonts/Font_Default"
//   ChineseSimple, Chinese                   "Fonts/Font_Chn"
//   Japanese                                 "Fonts/Font_Jpn"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/data/StringLoader.h"

namespace hamroll {

class FontData;
struct FontFace;
struct FontMaterial;

class FontLibrary : public Component {
    HAMROLL_COMPONENT(FontLibrary)
public:
    // The looks a text element can ask for; each font set holds a material per style.
    enum class Style : int {
        DEFAULT = 0,
        DEFAULT_SOFTMASK = 1,
        BOSS = 2,
        OUTLINE_DEFAULT = 3,
        OUTLINE_BOSS = 4,
        OUTLINE_BOSSINNER = 5,
        OUTLINE_BUTTON1 = 6,
        OUTLINE_BUTTON2 = 7,
        OUTLINE_MAP = 8,
        OUTLINE_SOFTMASK = 9,
        SMALL_BROWN = 10,
        SMALL_BROWN2 = 11,
        SMALL_OUTLINE = 12,
        SMALL_STORE = 13,
    };
    static constexpr int kStyleCount = 14;

    static constexpr const char* fontAddrDefault = "Fonts/Font_Default";
    static constexpr const char* fontAddrChn = "Fonts/Font_Chn";
    static constexpr const char* fontAddrJpn = "Fonts/Font_Jpn";

    FontLibrary();
    ~FontLibrary() override;

    // The first font library created; null before that and after it is gone.
    static FontLibrary* Instance();

    // Authored debugging switch: force debugFontLanguage.
    bool debugFontChange = false;
    StringLoader::LanguageSetting debugFontLanguage = StringLoader::LanguageSetting::Korean;

    // At creation: becomes Instance when none is set, chooses the language and loads its font.
    void Awake() override;
    void OnDestroy() override;

    // The current font set's font, and the material of `style` in it (null when the set has
    // none: the element keeps the font's default look).
    const FontFace& GetFont() const;
    const FontMaterial* GetStyle(Style style) const;
    const FontData& font() const { return *font_; }

    // Loads the font set of `language` and makes it the language of every text lookup
    // (values outside the six languages become English).
    void LoadFont(StringLoader::LanguageSetting language);

    // The language the creation step picks, from the rules above.
    StringLoader::LanguageSetting ChooseLanguage() const;

    // The font-set resource of a language.
    static const char* FontSetFor(StringLoader::LanguageSetting language);
    // A device locale ("fr_FR", "zh-Hant", "zh_TW", "ja", ...) to a language setting: English
    // for a locale of none of the six languages (MatchLocale: nullopt for those).
    static StringLoader::LanguageSetting LanguageFromLocale(const std::string& locale);
    static std::optional<StringLoader::LanguageSetting> MatchLocale(const std::string& locale);

    // Where the stored option language comes from: nullopt when there is no option file.
    // Without a source set, the option file is treated as absent.
    using OptionLanguageSource = std::function<std::optional<StringLoader::LanguageSetting>()>;
    static void SetOptionLanguageSource(OptionLanguageSource source);

    // Style names as data spells them ("OUTLINE_MAP"); ParseStyle also takes the number.
    static const char* StyleName(Style style);
    static bool ParseStyle(const std::string& name, Style& out);

    // Authored values: "debugFontChange" (bool), "debugFontLanguage" (enumerator name or number).
    void Load(JsonReader& in) override;

private:
    std::unique_ptr<FontData> font_;
};

}  // namespace hamroll
