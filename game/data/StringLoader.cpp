/*
 * Turns a string key into display text: GetString finds the key's row in the table manager's
 * string table, takes the column of the current language and runs the cell through Unescape. The
 * language is one static shared by the process and set by FontLibrary::LoadFont.
 */
#include "game/data/StringLoader.h"

#include "game/data/TableManager.h"

namespace hamroll {
namespace {

StringLoader::LanguageSetting& CurrentLanguage() {
    static StringLoader::LanguageSetting language = StringLoader::LanguageSetting::Korean;
    return language;
}

// The search resumes behind the inserted text, so a replacement is not scanned again. An empty
// from would match forever.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

StringLoader::LanguageSetting StringLoader::Language() { return CurrentLanguage(); }
void StringLoader::SetLanguage(LanguageSetting language) { CurrentLanguage() = language; }

std::string StringLoader::GetString(const std::string& key) {
    TableManager* tables = TableManager::Instance();
    if (!tables) return {};
    // Keys are stored with the line feed that begins their row in the table file.
    const Data_StringRow* row = tables->StringList.GetRow("\n" + key);
    if (!row) return {};
    const std::string* cell = &row->m_StringEng;
    switch (Language()) {
        case LanguageSetting::Korean: cell = &row->m_StringKor; break;
        case LanguageSetting::ChineseSimple: cell = &row->m_StringChnSimple; break;
        case LanguageSetting::Chinese: cell = &row->m_StringChn; break;
        case LanguageSetting::Japanese: cell = &row->m_StringJpn; break;
        case LanguageSetting::Spanish: cell = &row->m_StringSpn; break;
        default: break;
    }
    // Unescape takes its text by value, so the replacements work on a copy and the table row stays
    // as loaded.
    return Unescape(*cell);
}

namespace {
// Position is the enum's number; a new language also needs the literal 6 below and the range in
// FontLibrary.cpp raised.
constexpr const char* kLanguageNames[] = {"Korean", "English", "ChineseSimple", "Chinese", "Japanese", "Spanish"};
}  // namespace

const char* StringLoader::LanguageName(LanguageSetting language) {
    int value = static_cast<int>(language);
    return value >= 0 && value < 6 ? kLanguageNames[value] : "English";
}

bool StringLoader::ParseLanguage(const std::string& name, LanguageSetting& out) {
    for (int i = 0; i < 6; ++i)
        if (name == kLanguageNames[i] || name == std::to_string(i)) {
            out = static_cast<LanguageSetting>(i);
            return true;
        }
    return false;
}

std::string StringLoader::Unescape(std::string text) {
    ReplaceAll(text, "\\n", "\n");
    // Table rows are cut at plain commas, so a cell has to write its commas full-width.
    ReplaceAll(text, "\xEF\xBC\x8C", ",");  // U+FF0C FULLWIDTH COMMA
    return text;
}

}  // namespace hamroll
