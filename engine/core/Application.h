#pragma once
// Process-wide facts the game asks the platform for: the persistent data folder, the version,
// the platform kind, the device language, the target frame rate and quitting.
#include <filesystem>
#include <string>

namespace hamroll {

enum class RuntimePlatform { Desktop, Android, IPhone };

class Application {
public:
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // $XDG_DATA_HOME/hamroll, else ~/.local/share/hamroll.
    static std::filesystem::path DefaultDataPath();

    static std::string version();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);  // the phone option and tests switch it

    // Device locale as "ll" or "ll_RR" or "zh_Hant" (from LANG/LC_ALL, or set by --lang/tests).
    static std::string systemLanguage();
    static void SetSystemLanguage(const std::string& locale);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isHeadless();
    static void SetHeadless(bool headless);

    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
};

}  // namespace hamroll
