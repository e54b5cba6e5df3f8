// Every string key the game names, in its code or its data, has a text in all six languages.
//
// Keys are gathered from:
//   - string literals in game/ and app/ that look like keys ("S_..." or "UI_..." in capitals);
//     a literal that is only part of a key ("S_BOSS_TALK_", "S_HAM_{0}_TALK_0{1}") must be one
//     of the formed patterns below, which list every key the code can build from it;
//   - the name and description columns of the hamster, ball, shop and mission tables;
//   - every JSON string value under assets/ that looks like a key;
//   - the key families the screens use (kScreenKeys), so the table is checked before every
//     screen exists.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "game/data/TableManager.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

namespace fs = std::filesystem;

// "S_" or "UI_", then capitals, digits and underscores (and, in a fragment, "{0}" holes).
bool HasKeyShape(const std::string& s, bool fragment) {
    size_t start = s.rfind("S_", 0) == 0 ? 2 : s.rfind("UI_", 0) == 0 ? 3 : 0;
    if (start == 0) return false;
    for (size_t i = start; i < s.size(); ++i) {
        const char c = s[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (fragment && (c == '{' || c == '}'));
        if (!ok) return false;
    }
    return fragment || (s.size() > start && s.back() != '_');
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The contents of the string literals of a C++ source, comments left out.
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = src.size();
    while (i < n) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (src[i] == 'R' && i + 1 < n && src[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t end = src.find(close, open + 1);
            if (end == std::string::npos) break;
            out.push_back(src.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (src[i] == '"' || src[i] == '\'') {
            const char quote = src[i];
            std::string literal;
            for (++i; i < n && src[i] != quote; ++i) {
                if (src[i] == '\\' && i + 1 < n) ++i;
                literal += src[i];
            }
            ++i;
            if (quote == '"') out.push_back(literal);
        } else {
            ++i;
        }
    }
    return out;
}

void JsonStrings(const Json& value, std::vector<std::string>& out) {
    if (value.is_string()) out.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& item : value) JsonStrings(item, out);
}

std::vector<fs::path> FilesUnder(const fs::path& root, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            for (const char* ext : extensions)
                if (it->path().extension() == ext) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Keys formed in code from a fragment. The hamster number in the dialogue keys is the
// hamster's unique index (GameData::CurrentHamsterIndex), taken from the hamster table.
struct FormedPattern {
    const char* fragment;  // the literal as it stands in the code
    std::function<std::vector<std::string>(const std::vector<int>& hamsters)> keys;
};

std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

const FormedPattern kFormedPatterns[] = {
    {"S_HAM_",  // + hamster + "_TALK_0" + stars (1..3): the win line of the clear popup
     [](const std::vector<int>& hamsters) {
         std::vector<std::string> keys;
         for (int h : hamsters)
             for (int stars = 1; stars <= 3; ++stars)
                 keys.push_back("S_HAM_" + std::to_string(h) + "_TALK_0" + std::to_string(stars));
         return keys;
     }},
    {"S_LANGUAGE_",  // + language (0..5): the option popup's language list
     [](const std::vector<int>&) {
         std::vector<std::string> keys;
         for (int language = 0; language <= 5; ++language) keys.push_back("S_LANGUAGE_" + std::to_string(language));
         return keys;
     }},
    {"S_WORLD_NAME_",  // + world (1..10)
     [](const std::vector<int>&) {
         std::vector<std::string> keys;
         for (int world = 1; world <= 10; ++world) keys.push_back("S_WORLD_NAME_" + std::to_string(world));
         return keys;
     }},
    {"S_BOSS_TALK_",  // + world + "_BOSS", and + world + "_HAM_" + hamster
     [](const std::vector<int>& hamsters) {
         std::vector<std::string> keys;
         for (int world = 1; world <= 10; ++world) {
             keys.push_back("S_BOSS_TALK_" + std::to_string(world) + "_BOSS");
             for (int h : hamsters) keys.push_back("S_BOSS_TALK_" + std::to_string(world) + "_HAM_" + std::to_string(h));
         }
         return keys;
     }},
    {"S_RANK_", [](const std::vector<int>&) { return Numbered("S_RANK_", 1, 10); }},  // rank index + 1
    {"S_MENU_RANK_", [](const std::vector<int>&) { return Numbered("S_MENU_RANK_", 1, 11); }},  // the tab's labels
    {"S_ACHIEVEMENT_NAME_", [](const std::vector<int>&) { return Numbered("S_ACHIEVEMENT_NAME_", 0, 17); }},
    {"S_ACHIEVEMENT_DESC_", [](const std::vector<int>&) { return Numbered("S_ACHIEVEMENT_DESC_", 0, 17); }},
    {"S_HAM_{0}_TALK_0{1}",  // hamster and stars won (1..3)
     [](const std::vector<int>& hamsters) {
         std::vector<std::string> keys;
         for (int h : hamsters)
             for (int stars = 1; stars <= 3; ++stars)
                 keys.push_back("S_HAM_" + std::to_string(h) + "_TALK_0" + std::to_string(stars));
         return keys;
     }},
};

// Key families the screens show: prefix + number from..to (zero-padded to `width`), minus `except`.
struct KeyFamily {
    const char* prefix;
    int from, to, width;
    std::vector<int> except;
};

const KeyFamily kScreenKeys[] = {
    {"S_FORTEST", 0, -1, 0, {}},  // single keys: to < from
    {"S_INGAME_", 1, 4, 0, {}},
    {"S_INGAME_6", 0, -1, 0, {}},
    {"S_INGAME_8", 0, -1, 0, {}},
    {"S_ITEM_DESC_04", 0, -1, 0, {}},
    {"S_MENU_RANK_", 1, 11, 0, {}},
    {"S_MISC_", 1, 2, 0, {}},
    {"S_POPUP_", 1, 31, 0, {12, 27}},
    {"S_RANK_", 1, 10, 0, {}},
    {"S_SHOP_BUTTON_", 1, 2, 2, {}},
    {"S_SHOP_NOTICE_", 1, 2, 2, {}},
    {"S_SHOP_PANEL_", 1, 3, 2, {}},
    {"UI_CLEAR_BONUS", 1, 10, 0, {}},
    {"UI_MENU_", 1, 36, 2, {34}},
};

// Literals shaped like keys that are not keys (object names and such).
const std::set<std::string> kNotKeys = {};

std::string Pad(int value, int width) {
    std::string s = std::to_string(value);
    return width > static_cast<int>(s.size()) ? std::string(width - s.size(), '0') + s : s;
}

TEST(StringKeyCoverage, EveryKeyHasATextInEveryLanguage) {
    const fs::path sourceRoot = HAMROLL_SOURCE_DIR;
    const fs::path assets = test::AssetsDir();
    Resources::SetRoot(assets);

    Data_StringList strings;
    {
        auto text = Resources::LoadText("Tables/Data_String");
        ASSERT_TRUE(text) << "no string table at " << (assets / "Tables/Data_String.csv");
        TableManager::LoadTable(strings, *text, "Tables/Data_String");
    }
    Data_HamsterList hamsterList;
    Data_BallList ballList;
    Data_PetshopList petshopList;
    Data_MissionList missionList;
    for (BaseTableList* table : std::initializer_list<BaseTableList*>{&hamsterList, &ballList, &petshopList, &missionList})
        TableManager::LoadTable(*table);

    std::map<std::string, std::string> keys;  // key -> where it was first seen
    std::vector<std::string> unknownFragments;
    auto addKey = [&](const std::string& key, const std::string& where) { keys.emplace(key, where); };

    std::vector<int> hamsters;
    for (const auto& [id, row] : hamsterList.m_Data) hamsters.push_back(id);
    for (const FormedPattern& p : kFormedPatterns)
        for (const std::string& key : p.keys(hamsters)) addKey(key, std::string("formed from \"") + p.fragment + "\"");

    auto consider = [&](const std::string& literal, const std::string& where) {
        if (kNotKeys.count(literal)) return;
        if (HasKeyShape(literal, false)) {
            addKey(literal, where);
        } else if (HasKeyShape(literal, true) && literal.size() > 3) {
            bool listed = std::any_of(std::begin(kFormedPatterns), std::end(kFormedPatterns),
                                      [&](const FormedPattern& p) { return literal == p.fragment; });
            if (!listed) unknownFragments.push_back("\"" + literal + "\" in " + where);
        }
    };
    for (const char* folder : {"game", "app"})
        for (const fs::path& file : FilesUnder(sourceRoot / folder, {".h", ".cpp"}))
            for (const std::string& literal : StringLiterals(ReadFile(file)))
                consider(literal, fs::relative(file, sourceRoot).string());
    for (const fs::path& file : FilesUnder(assets, {".json"})) {
        auto json = ParseJson(ReadFile(file));
        if (!json) continue;
        std::vector<std::string> values;
        JsonStrings(*json, values);
        for (const std::string& value : values) consider(value, fs::relative(file, sourceRoot).string());
    }

    for (const auto& [id, row] : hamsterList.m_Data) {
        addKey(row->m_NameIndex, "Tables/Data_Hamster");
        addKey(row->m_DescIndex, "Tables/Data_Hamster");
    }
    for (const auto& [id, row] : ballList.m_Data) {
        addKey(row->m_NameIndex, "Tables/Data_Ball");
        addKey(row->m_DescIndex, "Tables/Data_Ball");
    }
    for (const auto& [id, row] : petshopList.m_Data) {
        addKey(row->m_NameIndex, "Tables/Data_Petshop");
        addKey(row->m_DetailIndex, "Tables/Data_Petshop");
    }
    for (const auto& [id, row] : missionList.m_Data) {
        addKey(row->m_NameIndex, "Tables/Data_Mission");
        addKey(row->m_DescIndex, "Tables/Data_Mission");
    }
    for (const KeyFamily& f : kScreenKeys) {
        if (f.to < f.from) addKey(f.prefix, "screen keys");
        for (int i = f.from; i <= f.to; ++i)
            if (std::find(f.except.begin(), f.except.end(), i) == f.except.end())
                addKey(f.prefix + Pad(i, f.width), "screen keys");
    }

    std::vector<std::string> missing, empty;
    const char* languages[] = {"Korean", "English", "Japanese", "ChineseSimple", "Chinese", "Spanish"};
    for (const auto& [key, where] : keys) {
        const Data_StringRow* row = strings.GetRow("\n" + key);
        if (!row) {
            missing.push_back(key + " (" + where + ")");
            continue;
        }
        const std::string* cells[] = {&row->m_StringKor, &row->m_StringEng, &row->m_StringJpn,
                                      &row->m_StringChnSimple, &row->m_StringChn, &row->m_StringSpn};
        for (int c = 0; c < 6; ++c)
            if (cells[c]->find_first_not_of(" \t\r\n") == std::string::npos) empty.push_back(key + " " + languages[c]);
    }

    auto join = [](const std::vector<std::string>& list) {
        std::string s;
        for (const std::string& item : list) s += "\n  " + item;
        return s;
    };
    EXPECT_TRUE(unknownFragments.empty()) << "key fragments not in the formed-pattern list:" << join(unknownFragments);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << keys.size() << " keys missing from the string table:" << join(missing);
    EXPECT_TRUE(empty.empty()) << empty.size() << " empty cells:" << join(empty);
}

}  // namespace
}  // namespace hamroll
