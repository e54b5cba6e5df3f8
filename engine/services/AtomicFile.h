#pragma once
// Durable file writes for the player's data. A write never leaves a half-written file under
// the real name: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the old one. Nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hamroll {

class AtomicFile {
public:
    // Writes `bytes` to `file` (creating its folder). On failure the old file is untouched,
    // the reason goes to *error and false is returned.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

    // Makes `copy` an exact copy of `file` in one step: a reader sees the old copy or the
    // new one, never a partial one. A hard link is used where the file system allows it.
    static bool Duplicate(const std::filesystem::path& file, const std::filesystem::path& copy,
                          std::string* error = nullptr);

    // Renames `file` to "<name>.<tag>-<yyyyMMdd-HHmmss>" (with "-2", "-3"... if taken) in the
    // same folder so it is kept but no longer read. Returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& tag,
                                                          std::string* error = nullptr);

    // The whole file, or nullopt with the reason.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);

    // Removes a file if it exists; false only when it exists and cannot be removed.
    static bool Remove(const std::filesystem::path& file, std::string* error = nullptr);

    // A new name for the temporary file a write of `file` goes through:
    // "<name>.tmp-<process id>-<count>", so two processes writing one file never share it.
    static std::filesystem::path TempPath(const std::filesystem::path& file);
    // The temporary files of `file` that exist (left by interrupted writes).
    static std::vector<std::filesystem::path> TempFiles(const std::filesystem::path& file);
};

}  // namespace hamroll
