#pragma once
// Process-wide facts the game asks the platform for: the persistent data folder, the version,
// the platform kind, the device language, the target frame rate and quitting.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

enum class RuntimePlatform { Desktop, Android, IPhone };

class Application {
public:
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // $XDG_DATA_HOME/hamroll, else ~/.local/share/hamroll (an unset or relative
    // $XDG_DATA_HOME counts as unset, as the XDG rules say).
    static std::filesystem::path DefaultDataPath();
    // Files the game can make again (nothing the player would miss): $XDG_CACHE_HOME/hamroll,
    // else ~/.cache/hamroll.
    static const std::filesystem::path& temporaryCachePath();
    static void SetTemporaryCachePath(const std::filesystem::path& path);
    static std::filesystem::path DefaultCachePath();

    // The folder of the running executable; empty when the platform does not tell.
    static std::filesystem::path executableFolder();
    // Where the assets are looked for when none are named, in order: "assets" next to the
    // executable, the installed "../share/hamroll" beside its bin/ folder, then the source
    // tree the build was made from.
    static std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& executableFolder);
    // The first candidate that is a folder holding `marker` (a path inside it); nullopt if none.
    static std::optional<std::filesystem::path> FindAssetFolder(const std::vector<std::filesystem::path>& candidates,
                                                                const std::filesystem::path& marker);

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
