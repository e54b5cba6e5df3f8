#pragma once
// Authored data by resource path: a path inside the assets folder without its extension,
// e.g. "Maps/World1/Stage1/W1_S1M1" or "Tables/Data_Hamster". Missing resources yield
// nothing and one log line; nothing here throws.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

class Resources {
public:
    // The assets folder every resource path is relative to.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file behind a resource path: the path itself when it names a file, else the first of
    // `extensions` (each with its dot) that exists. Empty when none does (no log line).
    static std::optional<std::filesystem::path> Find(const std::string& resourcePath,
                                                     const std::vector<std::string>& extensions = TextExtensions());

    // The whole text of a resource, or nullopt with one log line when it is missing or unreadable.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // Same, without the log line (for optional resources).
    static std::optional<std::string> TryLoadText(const std::string& resourcePath);

    // The resource paths of every file directly inside `folder` (a resource path, with or without
    // a trailing "/"), in resource-name order (byte order of the name without extension).
    // A missing folder yields an empty list.
    static std::vector<std::string> ListFolder(const std::string& folder);

    // Caches register a trimmer here; ReleaseUnused asks each to drop what nothing references.
    static int AddReleaseHook(std::function<void()> hook);
    static void RemoveReleaseHook(int id);
    static void ReleaseUnused();

    static const std::vector<std::string>& TextExtensions();
};

}  // namespace hamroll
