/*
 * Turns resource paths into files under one root folder, reads them as text, lists folders, and
 * keeps a table of numbered release callbacks. TryLoadText resolves its file through Find, and
 * LoadText adds only the log line. The root is read on every lookup, so a new root applies from
 * the next call on.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace hamroll {
namespace fs = std::filesystem;
namespace {
fs::path& RootPath() { static fs::path root = "assets"; return root; }
std::map<int, std::function<void()>>& Hooks() { static std::map<int, std::function<void()>> hooks; return hooks; }

// Strips every trailing separator so that ListFolder can join with exactly one: "Maps//" gives
// "Maps", and "/" gives an empty prefix.
std::string Trimmed(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}
}  // namespace

void Resources::SetRoot(const fs::path& root) { RootPath() = root; }
const fs::path& Resources::Root() { return RootPath(); }

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> exts{".json", ".csv", ".txt"};
    return exts;
}

std::optional<fs::path> Resources::Find(const std::string& resourcePath, const std::vector<std::string>& extensions) {
    std::error_code ec;
    fs::path base = RootPath() / resourcePath;
    if (fs::is_regular_file(base, ec)) return base;
    for (const auto& ext : extensions) {
        fs::path candidate = base;
        // Appends rather than replaces, so "a.b" becomes "a.b.json" and keeps its own dot.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(const std::string& resourcePath) {
    auto file = Find(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
    auto text = TryLoadText(resourcePath);
    if (!text) Log::Error("resource not found: \"", resourcePath, "\" under ", RootPath().string());
    return text;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> found;  // (name without extension, resource path)
    std::string prefix = Trimmed(folder);
    std::error_code ec;
    fs::path dir = RootPath() / prefix;
    if (!fs::is_directory(dir, ec)) return {};
    // An error while stepping ends the loop, and the entries gathered so far are still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string stem = it->path().stem().string();
        if (stem.empty() || stem[0] == '.') continue;
        found.emplace_back(stem, prefix.empty() ? stem : prefix + "/" + stem);
    }
    std::sort(found.begin(), found.end());
    // Files that differ only in extension share a resource path: "A.csv" and "A.json" are listed
    // once, as "A". Sorting first puts such duplicates side by side, as unique needs.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (auto& entry : found) paths.push_back(std::move(entry.second));
    return paths;
}

int Resources::AddReleaseHook(std::function<void()> hook) {
    static int next = 0;
    // Ids start at 1 and are not reused, so removing an old id twice cannot drop a newer hook.
    Hooks().emplace(++next, std::move(hook));
    return next;
}

void Resources::RemoveReleaseHook(int id) { Hooks().erase(id); }

void Resources::ReleaseUnused() {
    for (auto& [id, hook] : Hooks()) hook();
}

}  // namespace hamroll
