#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/services/WallClock.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string Errno(const char* action) { return std::string(action) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Flushes a folder's entries so a rename inside it survives a power cut.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes bytes to `temp` and flushes them to disk.
bool WriteTemp(const fs::path& temp, std::string_view bytes, std::string* error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Errno("cannot create the temporary file"));
    bool ok = WriteAll(fd, bytes);
    std::string why = ok ? "" : Errno("cannot write the temporary file");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = Errno("cannot flush the temporary file");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Errno("cannot close the temporary file");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    return true;
}

std::string Stamp() {
    LocalDateTime t = WallClock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}
}  // namespace

fs::path AtomicFile::TempPath(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return Fail(error, "cannot create the folder: " + ec.message());
    }
    fs::path temp = TempPath(file);
    if (!WriteTemp(temp, bytes, error)) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string why = Errno("cannot rename the temporary file into place");
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    SyncFolder(file.parent_path());
    return true;
}

bool AtomicFile::Duplicate(const fs::path& file, const fs::path& copy, std::string* error) {
    fs::path temp = TempPath(copy);
    ::unlink(temp.c_str());
    if (::link(file.c_str(), temp.c_str()) != 0) {
        // No hard links here (or across folders): copy the bytes instead.
        std::string why;
        auto bytes = Read(file, &why);
        if (!bytes) return Fail(error, why);
        if (!WriteTemp(temp, *bytes, error)) return false;
    }
    if (::rename(temp.c_str(), copy.c_str()) != 0) {
        std::string why = Errno("cannot rename the copy into place");
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    SyncFolder(copy.parent_path());
    return true;
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& file, const std::string& tag, std::string* error) {
    std::string base = file.filename().string() + "." + tag + "-" + Stamp();
    fs::path target = file.parent_path() / base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = file.parent_path() / (base + "-" + std::to_string(n));
    if (::rename(file.c_str(), target.c_str()) != 0) {
        Fail(error, Errno("cannot move the file aside"));
        return std::nullopt;
    }
    SyncFolder(file.parent_path());
    return target;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, Errno("cannot open the file"));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Fail(error, "cannot read the file");
        return std::nullopt;
    }
    return text.str();
}

bool AtomicFile::Remove(const fs::path& file, std::string* error) {
    if (::unlink(file.c_str()) == 0) {
        SyncFolder(file.parent_path());
        return true;
    }
    if (errno == ENOENT) return true;
    return Fail(error, Errno("cannot remove the file"));
}

}  // namespace hamroll
