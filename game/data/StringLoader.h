#pragma once
// Localised text by string key ("UI_MENU_19", "S_POPUP_31", ...), in the language of the
// whole process. The font library sets the language at start-up; changing it in the options
// takes effect after a restart.
#include <string>

namespace hamroll {

class StringLoader {
public:
    // Stored in the option file as its number, so the values are part of the format.
    enum class LanguageSetting : int {
        Korean = 0,
        English = 1,
        ChineseSimple = 2,
        Chinese = 3,  // traditional
        Japanese = 4,
        Spanish = 5,
    };

    // The language of every lookup; Korean until the font library chooses one.
    static LanguageSetting Language();
    static void SetLanguage(LanguageSetting language);

    // The key's text in the current language, with each backslash-n turned into a line feed
    // and each full-width comma "，" into ",". A key that is not in the string table (or no
    // table loaded) gives the empty text; an empty cell stays empty (no other language is
    // tried). Values outside the six languages read the English column.
    static std::string GetString(const std::string& key);

    // Enumerator names of the languages ("Korean", "ChineseSimple", ...) for data and log
    // lines; ParseLanguage also takes the number. A value outside the six reads "English".
    static const char* LanguageName(LanguageSetting language);
    static bool ParseLanguage(const std::string& name, LanguageSetting& out);

    // The two replacements GetString applies to a cell.
    static std::string Unescape(std::string text);
};

}  // namespace hamroll
