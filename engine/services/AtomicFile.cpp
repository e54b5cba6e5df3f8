/*
 * Replaces files in one step, so a reader sees the old content or the new but no mixture. Write
 * and Duplicate prepare a complete temporary file beside the target, rename it over the target and
 * then sync the folder. Failures come back as false or an empty optional, with the reason in the
 * caller's error string if one was given.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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

// Reads errno, so call it right after the failing call, before a close or unlink can change it.
std::string Errno(const char* action) { return std::string(action) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered: if 6 of 10 go out, the next turn offers the
        // remaining 4 from offset 6.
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
    // Best effort: the rename or removal has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Tries fresh temporary names for `file` until `create` succeeds on one that did not exist
// (a dead process may have left one of the same name). Returns that name, or empty.
template <class Create> fs::path FreshTemp(const fs::path& file, Create create) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = AtomicFile::TempPath(file);
        if (create(temp)) return temp;
        // Any other error, such as a missing folder, would meet the next name too. `create` must
        // therefore leave errno as its failing call set it.
        if (errno != EEXIST) break;
    }
    return {};
}

// Writes bytes to a new temporary file of `file`, flushed to disk; its name goes to *temp.
bool WriteTemp(const fs::path& file, std::string_view bytes, fs::path* temp, std::string* error) {
    int fd = -1;
    *temp = FreshTemp(file, [&](const fs::path& name) {
        // O_EXCL makes an existing name fail with EEXIST, which sends FreshTemp on to the next one
        // instead of overwriting that file.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return fd >= 0;
    });
    if (fd < 0) return Fail(error, Errno("cannot create the temporary file"));
    bool ok = WriteAll(fd, bytes);
    std::string why = ok ? "" : Errno("cannot write the temporary file");
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = Errno("cannot flush the temporary file");
    }
    // Closes the file even after a failure, but keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Errno("cannot close the temporary file");
    }
    if (!ok) {
        ::unlink(temp->c_str());
        return Fail(error, why);
    }
    return true;
}

// Zero padding gives the fields a fixed width, so the stamps sort by time.
std::string Stamp() {
    LocalDateTime t = WallClock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}
}  // namespace

namespace {
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }
}  // namespace

fs::path AtomicFile::TempPath(const fs::path& file) {
    static std::atomic<unsigned> count{0};
    fs::path temp = file;
    // The process id separates processes and the atomic count separates threads. If process 812
    // asks for its third name, for save.json, it gets save.json.tmp-812-3.
    temp.replace_filename(TempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++count));
    return temp;
}

// Matches by prefix alone, so temporary files still being written are listed along with leftovers.
// A folder that cannot be read gives an empty list.
std::vector<fs::path> AtomicFile::TempFiles(const fs::path& file) {
    std::vector<fs::path> out;
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = TempPrefix(file);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) out.push_back(it->path());
    return out;
}

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return Fail(error, "cannot create the folder: " + ec.message());
    }
    fs::path temp;
    if (!WriteTemp(file, bytes, &temp, error)) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string why = Errno("cannot rename the temporary file into place");
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    SyncFolder(file.parent_path());
    return true;
}

// A hard link makes the copy without moving bytes. Both names then share one file until Write
// replaces either of them; an in-place edit would show in both.
bool AtomicFile::Duplicate(const fs::path& file, const fs::path& copy, std::string* error) {
    fs::path temp = FreshTemp(copy, [&](const fs::path& name) { return ::link(file.c_str(), name.c_str()) == 0; });
    if (temp.empty()) {
        // No hard links here (or across folders): copy the bytes instead.
        std::string why;
        auto bytes = Read(file, &why);
        if (!bytes) return Fail(error, why);
        if (!WriteTemp(copy, *bytes, &temp, error)) return false;
    }
    if (::rename(temp.c_str(), copy.c_str()) != 0) {
        std::string why = Errno("cannot rename the copy into place");
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    // A rename between two links of one file does nothing and keeps both names.
    ::unlink(temp.c_str());
    SyncFolder(copy.parent_path());
    return true;
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& file, const std::string& tag, std::string* error) {
    std::string base = file.filename().string() + "." + tag + "-" + Stamp();
    fs::path target = file.parent_path() / base;
    std::error_code ec;
    // A rename would silently replace an existing target, so taken names get "-2", "-3" and so on.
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
    // An empty file sets the fail state on `text`, not on `in`, so it yields an empty string and
    // not an error.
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
    // A file that is already gone counts as removed.
    if (errno == ENOENT) return true;
    return Fail(error, Errno("cannot remove the file"));
}

}  // namespace hamroll
