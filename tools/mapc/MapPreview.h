#pragma once
// A quick picture of a compiled map for authors: the world's backdrop, the three tile layers
// and a marker for every object and the start point, written as a PNG. Tiles and backdrops
// are drawn from their SVGs through SDL_image, as the game draws them.
#include <filesystem>
#include <string>

#include "game/map/MapData.h"
#include "game/map/MapLibrary.h"

namespace hamroll {

class MapPreview {
public:
    // `assets` is the assets folder; `pixelsPerUnit` the scale of the picture.
    explicit MapPreview(std::filesystem::path assets, int pixelsPerUnit = 40);
    ~MapPreview();
    MapPreview(const MapPreview&) = delete;
    MapPreview& operator=(const MapPreview&) = delete;

    // Draws one map; false with *error when the picture cannot be written.
    bool Render(const MapData& map, const MapLibrary& library, const std::filesystem::path& png, std::string* error);

private:
    struct Cache;
    std::filesystem::path assets_;
    int ppu_;
    Cache* cache_;
};

}  // namespace hamroll
