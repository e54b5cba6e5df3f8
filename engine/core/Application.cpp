#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Version.h"

namespace hamroll {
namespace {
struct State {
    std::filesystem::path dataPath;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string language;
    bool languageSet = false;
    int fps = 60;
    bool headless = false;
    bool quit = false;
};
State& St() { static State st; return st; }
}  // namespace

std::filesystem::path Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hamroll";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hamroll";
    return std::filesystem::current_path() / "hamroll-data";
}

const std::filesystem::path& Application::persistentDataPath() {
    if (St().dataPath.empty()) St().dataPath = DefaultDataPath();
    return St().dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) { St().dataPath = path; }

std::string Application::version() { return HAMROLL_VERSION_STRING; }

RuntimePlatform Application::platform() { return St().platform; }
void Application::SetPlatform(RuntimePlatform platform) { St().platform = platform; }

std::string Application::systemLanguage() {
    if (St().languageSet) return St().language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        s = s.substr(0, s.find_first_of(".@"));
        // "C", "C.UTF-8" and "POSIX" name no language at all.
        if (s.empty() || s == "C" || s == "POSIX") continue;
        return s;
    }
    return "en";
}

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
