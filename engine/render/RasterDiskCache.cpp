/*
 * Keeps rasters as files that Store writes and Load maps back into memory, both finding the file
 * by the name FileFor derives from the key. A surface from Load points straight into the mapping,
 * so it has to go back through Free. All of this hangs on one process-wide folder: while it is
 * empty, Load returns null and Store does nothing.
 */
#include "engine/render/RasterDiskCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace hamroll {
namespace {

// "HRA1": hamroll raster, format 1.
constexpr std::uint32_t kMagic = 0x31415248;
// Written and read as raw memory: four 32-bit fields, so the pixels begin at byte 16. A changed
// layout needs a new kMagic, or old files would be misread.
struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t width = 0, height = 0;
    std::uint32_t textSize = 0;  // a second check on the key
};
constexpr std::uint32_t kMaxSide = 16384;

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Reads exactly `size` bytes.
bool ReadAll(int fd, void* into, size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        // A read may deliver less than asked, so the loop carries on from there; an interrupting
        // signal means another try, and end of file (0) is a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Width 300 with no stretching gives a name ending in "-300-0x0.argb". Texts with equal hashes
// share a name, which is why the header also holds the text's length.
std::filesystem::path FileFor(const RasterDiskCache::Key& key) {
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%d-%dx%d.argb", static_cast<unsigned long long>(Fnv1a(key.text)), key.width,
                  key.fitWidth, key.fitHeight);
    return Folder() / name;
}

}  // namespace

void RasterDiskCache::SetFolder(const std::filesystem::path& folder) { Folder() = folder; }
const std::filesystem::path& RasterDiskCache::folder() { return Folder(); }

std::filesystem::path RasterDiskCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hamroll" / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "hamroll" / "rasters";
    return {};
}

SDL_Surface* RasterDiskCache::Load(const Key& key) {
    if (Folder().empty()) return nullptr;
    const int fd = ::open(FileFor(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Header h;
    struct stat st {};
    SDL_Surface* s = nullptr;
    if (ReadAll(fd, &h, sizeof h) && h.magic == kMagic && h.textSize == key.text.size() && h.width != 0 && h.height != 0 &&
        h.width <= kMaxSide && h.height <= kMaxSide && ::fstat(fd, &st) == 0) {
        // The pixels are a view of the file, not a copy: the texture made of them is the one
        // copy, and the file's pages are usually in memory already from the last run.
        const size_t size = sizeof h + static_cast<size_t>(h.width) * h.height * 4;
        // Touching a mapped page beyond the end of the file would raise SIGBUS, so a short file
        // has to be a miss.
        if (static_cast<std::uintmax_t>(st.st_size) >= size) {
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                s = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<char*>(map) + sizeof h, static_cast<int>(h.width),
                                                       static_cast<int>(h.height), 32, static_cast<int>(h.width * 4),
                                                       SDL_PIXELFORMAT_ARGB8888);
                if (!s) ::munmap(map, size);
            }
        }
    }
    ::close(fd);
    return s;
}

// Only for surfaces from Load: the mapping's start and length are worked out from the surface, 200
// x 100 giving 16 + 100 * 800 bytes. SDL does not free pixels it was handed, and unmapping comes
// first because it still reads the surface.
void RasterDiskCache::Free(SDL_Surface* raster) {
    if (!raster) return;
    ::munmap(static_cast<char*>(raster->pixels) - sizeof(Header),
             sizeof(Header) + static_cast<size_t>(raster->h) * static_cast<size_t>(raster->pitch));
    SDL_FreeSurface(raster);
}

void RasterDiskCache::Store(const Key& key, SDL_Surface* raster) {
    if (Folder().empty() || !raster || raster->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path file = FileFor(key);
    // Written aside and renamed, so a reader never meets half a file.
    const std::filesystem::path temp = file.string() + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h;
        h.width = static_cast<std::uint32_t>(raster->w);
        h.height = static_cast<std::uint32_t>(raster->h);
        h.textSize = static_cast<std::uint32_t>(key.text.size());
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        // Row by row, because the surface's pitch may exceed its pixels while Load expects rows of
        // exactly width * 4 bytes.
        for (int y = 0; y < raster->h; ++y)
            out.write(static_cast<const char*>(raster->pixels) + y * raster->pitch, static_cast<std::streamsize>(raster->w) * 4);
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // The stream's block has ended, so the file is closed before it takes its final name.
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace hamroll
