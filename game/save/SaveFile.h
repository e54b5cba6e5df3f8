#pragma once
// One encrypted record file that never loses the player's data:
// - a write goes through a temporary file, flushed to disk and renamed over the old file, so
//   the file always holds the old or the new record; the file it replaces is kept as the
//   backup "<name>.bak";
// - a file (or backup) that exists but cannot be read, decrypted or parsed is never written
//   over: it is moved aside as "<name>.corrupt-<time stamp>" and the console says which file
//   and why; the backup is then tried;
// - a file that exists but cannot be opened or read (permission denied, an I/O error) is not
//   damaged: it is left exactly as it is, and nothing is written over it or its backup.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/save/SaveCipher.h"

namespace hamroll {

class SaveFile {
public:
    // Whether decrypted text is a readable record; the reason goes to *why when not.
    using Check = std::function<bool(const std::string& plainText, std::string* why)>;

    SaveFile(std::filesystem::path file, const SaveCipher& cipher, Check check);

    const std::filesystem::path& Path() const { return file_; }
    std::filesystem::path BackupPath() const;
    // The file or, failing that, its backup exists.
    bool Exists() const;

    // The plain text of the file, else of its backup; nullopt when neither is usable (no
    // message when neither exists). Damaged files are moved aside. A file that cannot be read
    // ends the search with one line and sets *unreadable; the files are left alone.
    std::optional<std::string> Load(bool* unreadable = nullptr) const;
    // Encrypts and writes the text. False (old file untouched) when it cannot be written, or
    // when the file or its backup exists but cannot be read.
    bool Store(const std::string& plainText) const;
    // Removes the file, its backup and leftover temporary files (files moved aside stay).
    bool Delete() const;

private:
    enum class State { Usable, Damaged, Unreadable };
    State Inspect(const std::filesystem::path& file, std::string* plainText, std::string* why) const;
    bool SetAside(const std::filesystem::path& file, const std::string& why) const;

    std::filesystem::path file_;
    const SaveCipher& cipher_;
    Check check_;
};

}  // namespace hamroll
