// The folders of game/ keep their order (game/CMakeLists.txt): a folder includes only the folders
// below it. Edges that still point upwards would be listed here, each to be taken out as it goes;
// none is left, and a new one fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

namespace fs = std::filesystem;
using Edge = std::pair<std::string, std::string>;

// Reads the folder order from the build file itself, so it is stated in one place. A folder's
// position in the result is its rank, lowest first. The result is empty when the file cannot be
// read or lacks the setting.
std::vector<std::string> Order() {
    std::ifstream in(test::AssetsDir().parent_path() / "game" / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string key = "set(HAMROLL_GAME_ORDER ";
    const size_t at = s.find(key);
    if (at == std::string::npos) return {};
    std::vector<std::string> order;
    const size_t from = at + key.size();
    // A folder name with a digit, an underscore or a capital would end the list early.
    const size_t to = s.find_first_not_of("abcdefghijklmnopqrstuvwxyz \n", from);  // up to "CACHE"
    std::istringstream words(s.substr(from, to - from));
    for (std::string w; words >> w;) order.push_back(w);
    return order;
}

TEST(LayerOrder, FoldersIncludeOnlyTheFoldersBelowThem) {
    const std::set<Edge> known = {};
    const std::vector<std::string> order = Order();
    ASSERT_FALSE(order.empty()) << "game/CMakeLists.txt states no HAMROLL_GAME_ORDER";
    // A folder that is not in the order gets order.size() as its rank, above every listed one.
    auto rank = [&](const std::string& d) { return std::find(order.begin(), order.end(), d) - order.begin(); };
    const fs::path game = test::AssetsDir().parent_path() / "game";
    std::set<Edge> upwards;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // The first part of the relative path; a source file lying directly in game/ yields its
        // own name and fails the next check.
        const std::string folder = fs::relative(entry.path(), game).begin()->string();
        ASSERT_LT(rank(folder), static_cast<long>(order.size())) << folder << " is not in the order";
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // A plain text search, so an include inside a comment counts too.
        const std::string key = "#include \"game/";
        for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1)) {
            const size_t from = at + key.size();
            const std::string to = s.substr(from, s.find('/', from) - from);
            EXPECT_TRUE(folder != "map" || to == "map") << entry.path().string() << ": map data depends on nothing else";
            // An included folder missing from the order ranks highest and is reported as upwards.
            if (to != folder && rank(to) > rank(folder)) {
                upwards.insert({folder, to});
                EXPECT_TRUE(known.count({folder, to})) << entry.path().string() << " includes game/" << to << "/";
            }
        }
    }
    // The reverse check: a listed edge that no file uses any more fails as well.
    for (const Edge& e : known) EXPECT_TRUE(upwards.count(e)) << e.first << " -> " << e.second << " is gone: drop it from the list";
}

}  // namespace
}  // namespace hamroll
