/*
 * Keeps one encrypted record in a main file with a backup copy beside it. Load and Store judge
 * files through Inspect, and its result decides what follows: a usable file is read or copied to
 * the backup, a damaged one is moved aside, and an unreadable one stops the operation. Store
 * settles the backup first, then the old main file, and writes the new text last.
 */
#include "game/save/SaveFile.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace fs = std::filesystem;

namespace hamroll {

// The cipher is held by reference and must outlive this object. The check must not be empty, since
// Inspect calls it on decrypted text and an empty std::function throws.
SaveFile::SaveFile(fs::path file, const SaveCipher& cipher, Check check)
    : file_(std::move(file)), cipher_(cipher), check_(std::move(check)) {}

// += extends the file name itself, where /= would add a path level: "slot" becomes "slot.bak".
fs::path SaveFile::BackupPath() const {
    fs::path backup = file_;
    backup += ".bak";
    return backup;
}

// The error_code overloads report a failed query without throwing.
bool SaveFile::Exists() const {
    std::error_code ec;
    return fs::exists(file_, ec) || fs::exists(BackupPath(), ec);
}

// Only a failure to get the bytes counts as Unreadable; once they are read, a failed decryption or
// check means Damaged. plainText may be null, as in Store, and is written only for Usable.
SaveFile::State SaveFile::Inspect(const fs::path& file, std::string* plainText, std::string* why) const {
    auto text = AtomicFile::Read(file, why);
    if (!text) return State::Unreadable;
    auto plain = cipher_.Decrypt(*text, why);
    if (!plain) return State::Damaged;
    if (!check_(*plain, why)) return State::Damaged;
    if (plainText) *plainText = std::move(*plain);
    return State::Usable;
}

// False means the file is still in its place. Store must then not write over it; Load ignores the
// result because it writes nothing.
bool SaveFile::SetAside(const fs::path& file, const std::string& why) const {
    std::string moveError;
    auto aside = AtomicFile::MoveAside(file, "corrupt", &moveError);
    if (!aside) {
        Log::Error("save file ", file.string(), ": ", why, "; could not move it aside (", moveError,
                   "), so it is left as it is");
        return false;
    }
    Log::Error("save file ", file.string(), ": ", why, "; kept as ", aside->string());
    return true;
}

std::optional<std::string> SaveFile::Load(bool* unreadable) const {
    std::error_code ec;
    bool mainSeen = false;
    if (unreadable) *unreadable = false;
    // The order gives the main file priority. An unreadable main file returns at once, so the
    // backup is not tried.
    for (const fs::path& file : {file_, BackupPath()}) {
        if (!fs::exists(file, ec)) continue;
        std::string plain, why;
        switch (Inspect(file, &plain, &why)) {
            case State::Usable:
                if (file != file_)
                    Log::Warning("save file ", file_.string(), (mainSeen ? " was unusable" : " is missing"),
                                 "; read the backup ", file.string());
                return plain;
            case State::Unreadable:
                Log::Error("save file ", file.string(), ": ", why,
                           "; left as it is, and the game runs without saving it this session");
                if (unreadable) *unreadable = true;
                return std::nullopt;
            case State::Damaged:
                SetAside(file, why);
                mainSeen = true;
                // This leaves only the switch; the loop goes on to the backup.
                break;
        }
    }
    return std::nullopt;
}

bool SaveFile::Store(const std::string& plainText) const {
    std::string why;
    // Encrypting before any file is touched means a failure here changes nothing on disk.
    auto cipherText = cipher_.Encrypt(plainText, &why);
    if (!cipherText) {
        Log::Error("save file ", file_.string(), ": not written: ", why);
        return false;
    }
    std::error_code ec;
    fs::path backup = BackupPath();
    // The backup is replaced only by a usable copy, and a damaged backup is kept aside first.
    // A file that cannot be read may be good: nothing is written over it.
    State backupState = fs::exists(backup, ec) ? Inspect(backup, nullptr, &why) : State::Usable;
    // A missing backup was counted as Usable above, so a first save passes both backup checks.
    if (backupState == State::Unreadable) {
        Log::Error("save file ", file_.string(), ": not written, its backup cannot be read (", why, ")");
        return false;
    }
    if (backupState == State::Damaged && !SetAside(backup, why)) {
        Log::Error("save file ", file_.string(), ": not written, its damaged backup could not be kept");
        return false;
    }
    // Only a usable main file reaches the backup: after storing A and then B, the main file holds
    // B and the backup A. A damaged one is moved aside, and the older backup stays.
    if (fs::exists(file_, ec)) {
        State state = Inspect(file_, nullptr, &why);
        if (state == State::Unreadable) {
            Log::Error("save file ", file_.string(), ": not written over a file that cannot be read (", why, ")");
            return false;
        }
        if (state == State::Usable) {
            std::string copyError;
            // A failed copy only warns, because the old main file is still whole and the new text
            // is still to be written.
            if (!AtomicFile::Duplicate(file_, backup, &copyError))
                Log::Warning("save file ", file_.string(), ": no backup made (", copyError, ")");
        } else if (!SetAside(file_, why)) {
            Log::Error("save file ", file_.string(), ": not written over a damaged file it could not keep");
            return false;
        }
    }
    if (!AtomicFile::Write(file_, *cipherText, &why)) {
        Log::Error("save file ", file_.string(), ": not written: ", why);
        return false;
    }
    return true;
}

bool SaveFile::Delete() const {
    bool ok = true;
    // Temporary files left by interrupted writes go too.
    std::vector<fs::path> files{file_, BackupPath()};
    // Temporary files are collected for both names, since each can be the target of a write.
    for (const fs::path& of : {file_, BackupPath()})
        for (fs::path& temp : AtomicFile::TempFiles(of)) files.push_back(std::move(temp));
    // One failure does not end the loop, so the other files are still removed, and the result is
    // false if any removal failed.
    for (const fs::path& file : files) {
        std::string why;
        if (!AtomicFile::Remove(file, &why)) {
            Log::Error("save file ", file.string(), ": ", why);
            ok = false;
        }
    }
    return ok;
}

}  // namespace hamroll
