/*
 * Keeps the program-wide settings in one static State and works out folders and language from the
 * environment. The data and cache paths are resolved when first asked for and then kept, whereas
 * the language is looked up on each call unless it has been set. Quit only raises a flag, which
 * stays up until ClearQuit.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Version.h"

namespace hamroll {
namespace fs = std::filesystem;
namespace {
struct State {
    fs::path dataPath, cachePath;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string language;
    bool languageSet = false;
    int fps = 60;
    bool headless = false;
    bool quit = false;
};
State& St() { static State st; return st; }
}  // namespace

namespace {
// $<variable>/hamroll, else ~/<underHome>/hamroll, else <current folder>/<lastResort>.
fs::path XdgFolder(const char* variable, const fs::path& underHome, const char* lastResort) {
    // An empty or relative value is passed over as if unset. With HOME=/home/me and no
    // XDG_DATA_HOME, the data folder becomes /home/me/.local/share/hamroll.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "hamroll";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / underHome / "hamroll";
    return fs::current_path() / lastResort;
}
}  // namespace

fs::path Application::DefaultDataPath() { return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", "hamroll-data"); }
fs::path Application::DefaultCachePath() { return XdgFolder("XDG_CACHE_HOME", ".cache", "hamroll-cache"); }

// An empty path means not chosen yet, so setting an empty path brings the default back on the next
// call. The reference is to the stored path and shows later changes.
const fs::path& Application::persistentDataPath() {
    if (St().dataPath.empty()) St().dataPath = DefaultDataPath();
    return St().dataPath;
}

void Application::SetPersistentDataPath(const fs::path& path) { St().dataPath = path; }

const fs::path& Application::temporaryCachePath() {
    if (St().cachePath.empty()) St().cachePath = DefaultCachePath();
    return St().cachePath;
}

void Application::SetTemporaryCachePath(const fs::path& path) { St().cachePath = path; }

// Follows Linux's link to the running program. On failure the result is empty, which
// AssetFolderCandidates takes as no folder.
fs::path Application::executableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

// Order is priority, since FindAssetFolder takes the first match. For /opt/game/bin the list
// starts with /opt/game/bin/assets, then /opt/game/share/hamroll; the ".." is removed as text,
// without touching the disk.
std::vector<fs::path> Application::AssetFolderCandidates(const fs::path& executableFolder) {
    std::vector<fs::path> out;
    if (!executableFolder.empty()) {
        out.push_back(executableFolder / "assets");
        out.push_back((executableFolder / ".." / "share" / "hamroll").lexically_normal());
    }
#ifdef HAMROLL_SOURCE_ASSETS
    out.push_back(HAMROLL_SOURCE_ASSETS);
#endif
    return out;
}

// A folder counts only if it also contains `marker`. Passing `error` makes an unreadable candidate
// a mismatch instead of an exception.
std::optional<fs::path> Application::FindAssetFolder(const std::vector<fs::path>& candidates, const fs::path& marker) {
    std::error_code error;
    for (const fs::path& folder : candidates)
        if (fs::is_directory(folder, error) && fs::exists(folder / marker, error)) return folder;
    return std::nullopt;
}

std::string Application::version() { return HAMROLL_VERSION_STRING; }

RuntimePlatform Application::platform() { return St().platform; }
void Application::SetPlatform(RuntimePlatform platform) { St().platform = platform; }

std::string Application::systemLanguage() {
    if (St().languageSet) return St().language;
    // The usual POSIX precedence, strongest first. A variable that names no language falls through
    // to the next.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        // Drops the encoding and modifier: "de_DE.UTF-8" gives "de_DE". With neither present, the
        // whole string is kept.
        s = s.substr(0, s.find_first_of(".@"));
        // "C", "C.UTF-8" and "POSIX" name no language at all.
        if (s.empty() || s == "C" || s == "POSIX") continue;
        return s;
    }
    return "en";
}

// An empty locale removes the override, and the environment decides again.
void Application::SetSystemLanguage(const std::string& locale) {
    St().language = locale;
    St().languageSet = !locale.empty();
}

int Application::targetFrameRate() { return St().fps; }
void Application::SetTargetFrameRate(int fps) { St().fps = fps; }
bool Application::isHeadless() { return St().headless; }
void Application::SetHeadless(bool headless) { St().headless = headless; }
void Application::Quit() { St().quit = true; }
bool Application::quitRequested() { return St().quit; }
void Application::ClearQuit() { St().quit = false; }

}  // namespace hamroll
