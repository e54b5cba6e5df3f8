#include "game/save/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace fs = std::filesystem;

namespace hamroll {

SaveFile::SaveFile(fs::path file, const SaveCipher& cipher, Check check)
    : file_(std::move(file)), cipher_(cipher), check_(std::move(check)) {}

fs::path SaveFile::BackupPath() const {
    fs::path backup = file_;
    backup += ".bak";
    return backup;
}

bool SaveFile::Exists() const {
    std::error_code ec;
    return fs::exists(file_, ec) || fs::exists(BackupPath(), ec);
}

bool SaveFile::Usable(const fs::path& file, std::string* plainText, std::string* why) const {
    auto text = AtomicFile::Read(file, why);
    if (!text) return false;
    auto plain = cipher_.Decrypt(*text, why);
    if (!plain) return false;
    if (!check_(*plain, why)) return false;
    if (plainText) *plainText = std::move(*plain);
    return true;
}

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

std::optional<std::string> SaveFile::Load() const {
    std::error_code ec;
    bool mainSeen = false;
    for (const fs::path& file : {file_, BackupPath()}) {
        if (!fs::exists(file, ec)) continue;
        std::string plain, why;
        if (Usable(file, &plain, &why)) {
            if (file != file_)
                Log::Warning("save file ", file_.string(), (mainSeen ? " was unusable" : " is missing"),
                             "; read the backup ", file.string());
            return plain;
        }
        SetAside(file, why);
        mainSeen = true;
    }
    return std::nullopt;
}

bool SaveFile::Store(const std::string& plainText) const {
    std::string why;
    auto cipherText = cipher_.Encrypt(plainText, &why);
    if (!cipherText) {
        Log::Error("save file ", file_.string(), ": not written: ", why);
        return false;
    }
    std::error_code ec;
    fs::path backup = BackupPath();
    // The backup is replaced only by a usable copy, and a damaged backup is kept aside first.
    if (fs::exists(backup, ec) && !Usable(backup, nullptr, &why) && !SetAside(backup, why)) {
        Log::Error("save file ", file_.string(), ": not written, its damaged backup could not be kept");
        return false;
    }
    if (fs::exists(file_, ec)) {
        if (Usable(file_, nullptr, &why)) {
            std::string copyError;
            if (!AtomicFile::Duplicate(file_, backup, &copyError))
                Log::Warning("save file ", file_.string(), ": no backup made (", copyError, ")");
        } else if (!SetAside(file_, why)) {
            Log::Error("save file ", file_.string(), ": not written over an unreadable file");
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
    // Temporary files left by an interrupted write go too.
    for (const fs::path& file : {file_, BackupPath(), AtomicFile::TempPath(file_), AtomicFile::TempPath(BackupPath())}) {
        std::string why;
        if (!AtomicFile::Remove(file, &why)) {
            Log::Error("save file ", file.string(), ": ", why);
            ok = false;
        }
    }
    return ok;
}

}  // namespace hamroll
