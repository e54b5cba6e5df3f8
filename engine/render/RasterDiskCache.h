#pragma once
// Rasterised SVG pictures kept on disk between runs, so that a start does not rasterise the
// same art again. An entry is keyed by the picture's text and the raster's size (the width it
// was rasterised at and, for a picture stretched to its drawn size, that size); it is one file
// "<key>.argb": a small header and the pixels in ARGB8888. A missing, short or foreign file is
// simply a miss. Off until a folder is set; the game sets DefaultFolder().
#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace hamroll {

class RasterDiskCache {
public:
    struct Key {
        std::string_view text;  // the SVG's text
        int width = 0;          // the width it is rasterised at
        int fitWidth = 0, fitHeight = 0;  // the size it is stretched to (0: not stretched)
    };

    // The folder (created on the first store); empty turns the cache off.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();
    // $XDG_CACHE_HOME/hamroll/rasters, else ~/.cache/hamroll/rasters; empty when neither is known.
    static std::filesystem::path DefaultFolder();

    // The stored raster (ARGB8888, read-only: a view of the file), or null. Free it with Free.
    static SDL_Surface* Load(const Key& key);
    static void Free(SDL_Surface* raster);
    // Keeps an ARGB8888 raster; failures are silent (the next run rasterises again).
    static void Store(const Key& key, SDL_Surface* raster);
};

}  // namespace hamroll
