#include "engine/render/RasterDiskCache.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace hamroll {
namespace {

// "HRA1": hamroll raster, format 1.
constexpr std::uint32_t kMagic = 0x31415248;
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
    std::ifstream in(FileFor(key), std::ios::binary);
    Header h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic || h.textSize != key.text.size() ||
        h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    bool ok = true;
    for (int y = 0; ok && y < s->h; ++y)
        ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(s->w) * 4));
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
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
        for (int y = 0; y < raster->h; ++y)
            out.write(static_cast<const char*>(raster->pixels) + y * raster->pitch, static_cast<std::streamsize>(raster->w) * 4);
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace hamroll
