// Where the game keeps its files on a desktop: saves, caches, the assets it finds by itself,
// and the language the environment names.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one scope (nullptr unsets) and puts the old values back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Application, SavesAndCachesFollowTheXdgFolders) {
    struct Case { const char* dataHome; const char* cacheHome; const char* home; const char* data; const char* cache; };
    const Case cases[] = {
        {"/x/data", "/x/cache", "/home/p", "/x/data/hamroll", "/x/cache/hamroll"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/hamroll", "/home/p/.cache/hamroll"},
        {"", "", "/home/p", "/home/p/.local/share/hamroll", "/home/p/.cache/hamroll"},
        // A relative folder is not a valid XDG folder and counts as unset.
        {"rel/data", "rel/cache", "/home/p", "/home/p/.local/share/hamroll", "/home/p/.cache/hamroll"},
    };
    for (const Case& c : cases) {
        Environment env;
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("XDG_CACHE_HOME", c.cacheHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(Application::DefaultDataPath(), fs::path(c.data));
        EXPECT_EQ(Application::DefaultCachePath(), fs::path(c.cache));
    }
}

TEST(Application, AssetsAreFoundNextToTheProgramThenInstalledThenInTheSourceTree) {
    test::TempDir root;
    const fs::path bin = root / "prefix/bin";
    fs::create_directories(bin);
    const auto candidates = Application::AssetFolderCandidates(bin);
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], bin / "assets");
    EXPECT_EQ(candidates[1], root / "prefix/share/hamroll");
    EXPECT_EQ(candidates.back(), test::AssetsDir());  // this build's own

    // Only a folder holding the marker counts, the first one in order wins.
    EXPECT_EQ(Application::FindAssetFolder({candidates[0], candidates[1]}, "Templates"), std::nullopt);
    root.Write("prefix/share/hamroll/Templates/Player.json", "{}");
    EXPECT_EQ(Application::FindAssetFolder({candidates[0], candidates[1]}, "Templates"), candidates[1]);
    root.Write("prefix/bin/assets/Templates/Player.json", "{}");
    EXPECT_EQ(Application::FindAssetFolder({candidates[0], candidates[1]}, "Templates"), candidates[0]);
    root.Write("plain-file", "");
    EXPECT_EQ(Application::FindAssetFolder({root / "plain-file"}, "Templates"), std::nullopt);
    EXPECT_EQ(Application::FindAssetFolder(candidates, "Templates"), candidates[0]);
    EXPECT_FALSE(Application::executableFolder().empty());
}

TEST(Application, TheEnvironmentsLocaleWithoutEncodingIsTheSystemLanguage) {
    struct Case { const char* all; const char* lang; const char* expected; };
    const Case cases[] = {
        {nullptr, "fr_FR.UTF-8", "fr_FR"},
        {"ja_JP.UTF-8", "fr_FR.UTF-8", "ja_JP"},
        {nullptr, "de_DE@euro", "de_DE"},
        // C and POSIX name no language, with or without an encoding: English.
        {nullptr, "C.UTF-8", "en"},
        {"C", "ko_KR.UTF-8", "ko_KR"},
        {nullptr, "POSIX", "en"},
        {nullptr, nullptr, "en"},
    };
    Application::SetSystemLanguage("");
    for (const Case& c : cases) {
        Environment env;
        env.Set("LC_ALL", c.all);
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected) << (c.all ? c.all : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace hamroll
