/*
 * Decides which language the process runs in and holds the font set that can draw it. Awake passes
 * the result of ChooseLanguage to LoadFont, which fills font_ and then sets the language
 * StringLoader looks texts up in. The registered instance and the option-language source are
 * statics shared by all libraries, so the source has to be set before Awake to have a say. GetFont
 * and GetStyle read whatever LoadFont stored last.
 */
#include "game/data/FontLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/data/FontData.h"

namespace hamroll {
namespace {

using Language = StringLoader::LanguageSetting;

Ref<FontLibrary>& InstanceRef() {
    static Ref<FontLibrary> instance;
    return instance;
}

FontLibrary::OptionLanguageSource& OptionSource() {
    static FontLibrary::OptionLanguageSource source;
    return source;
}

// Indexed by the Style number: an entry's position has to match its enumerator, since StyleName
// and ParseStyle both convert through it.
constexpr const char* kStyleNames[FontLibrary::kStyleCount] = {
    "DEFAULT",         "DEFAULT_SOFTMASK", "BOSS",          "OUTLINE_DEFAULT", "OUTLINE_BOSS",
    "OUTLINE_BOSSINNER", "OUTLINE_BUTTON1", "OUTLINE_BUTTON2", "OUTLINE_MAP",   "OUTLINE_SOFTMASK",
    "SMALL_BROWN",     "SMALL_BROWN2",     "SMALL_OUTLINE", "SMALL_STORE",
};

bool IsKnownLanguage(Language language) {
    int value = static_cast<int>(language);
    return value >= 0 && value <= 5;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Allocated up front so that GetFont and GetStyle have a set to read before Awake. Constructor and
// destructor are defined here because unique_ptr needs FontData as a complete type.
FontLibrary::FontLibrary() : font_(std::make_unique<FontData>()) {}
FontLibrary::~FontLibrary() = default;

FontLibrary* FontLibrary::Instance() { return InstanceRef().Get(); }

void FontLibrary::Awake() {
    // A later font library does not replace the first, but still picks and loads for itself.
    if (!Instance()) InstanceRef() = this;
    // This also sets the language of the process, so a later library's choice overrides the first
    // one's.
    LoadFont(ChooseLanguage());
}

void FontLibrary::OnDestroy() {
    if (Instance() == this) InstanceRef().Reset();
}

const FontFace& FontLibrary::GetFont() const { return font_->FontAsset; }

const FontMaterial* FontLibrary::GetStyle(Style style) const { return font_->GetStyle(style); }

void FontLibrary::LoadFont(Language language) {
    // Done before both uses below: a stored 9 loads the English set and is also published as
    // English.
    if (!IsKnownLanguage(language)) language = Language::English;
    *font_ = FontData::Load(FontSetFor(language), language);
    StringLoader::SetLanguage(language);
}

Language FontLibrary::ChooseLanguage() const {
    if (debugFontChange) return debugFontLanguage;
    // Calling an empty std::function throws, hence the test first; a source that returns nullopt
    // falls through to the device locale.
    if (OptionSource())
        if (auto stored = OptionSource()()) return *stored;
    const std::string locale = Application::systemLanguage();
    if (auto known = MatchLocale(locale)) return *known;
    // Say what happened, so "--lang fr" or an unsupported desktop locale is not a silent English.
    Log::Warning("language: \"", locale, "\" is not one of ko, en, ja, zh-Hans, zh-Hant, es; using English");
    return Language::English;
}

// Both Chinese settings share one set; FontData::Load still gets the language, which can select a
// different face in it.
const char* FontLibrary::FontSetFor(Language language) {
    switch (language) {
        case Language::ChineseSimple:
        case Language::Chinese: return fontAddrChn;
        case Language::Japanese: return fontAddrJpn;
        default: return fontAddrDefault;  // Korean, English, Spanish and anything else
    }
}

Language FontLibrary::LanguageFromLocale(const std::string& locale) { return MatchLocale(locale).value_or(Language::English); }

// For "zh-Hant_HK.UTF-8" the encoding is cut and the parts become "zh", "hant" and "hk", which
// gives Chinese.
std::optional<Language> FontLibrary::MatchLocale(const std::string& locale) {
    // "ll", "ll_RR", "ll-Script", "ll_Script_RR", with an encoding or modifier after "." or "@".
    std::string s = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(s.begin(), s.end(), '-', '_');
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t cut = s.find('_', start);
        parts.push_back(s.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    const std::string& lang = parts[0];
    if (lang == "ja") return Language::Japanese;
    if (lang == "ko") return Language::Korean;
    if (lang == "es") return Language::Spanish;
    if (lang == "zh") {
        // The first recognised part wins: "zh_Hans_HK" is simplified because "hans" comes before
        // "hk". Unknown parts are skipped.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return Language::Chinese;
            if (p == "hans" || p == "cn" || p == "sg") return Language::ChineseSimple;
        }
        return Language::ChineseSimple;  // plain "zh" is written in simplified characters
    }
    // Matched explicitly so that an English device does not trigger the warning in ChooseLanguage.
    if (lang == "en") return Language::English;
    return std::nullopt;
}

void FontLibrary::SetOptionLanguageSource(OptionLanguageSource source) { OptionSource() = std::move(source); }

const char* FontLibrary::StyleName(Style style) {
    int value = static_cast<int>(style);
    return value >= 0 && value < kStyleCount ? kStyleNames[value] : "DEFAULT";
}

bool FontLibrary::ParseStyle(const std::string& name, Style& out) {
    for (int i = 0; i < kStyleCount; ++i)
        if (name == kStyleNames[i] || name == std::to_string(i)) {
            out = static_cast<Style>(i);
            return true;
        }
    return false;
}

void FontLibrary::Load(JsonReader& in) {
    in.Read("debugFontChange", debugFontChange);
    if (const Json* member = in.Get("debugFontLanguage")) {
        // An integer becomes text because ParseLanguage accepts both spellings, so 4 and
        // "Japanese" mean the same.
        std::string name = member->is_string() ? member->get<std::string>()
                           : member->is_number_integer() ? std::to_string(member->get<int>())
                                                         : std::string();
        if (!StringLoader::ParseLanguage(name, debugFontLanguage))
            in.Fail("debugFontLanguage", "is not a language such as \"Japanese\"");
    }
}

}  // namespace hamroll
