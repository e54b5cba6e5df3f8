#pragma once
// A picture on the GPU (or in the software renderer), made and shared by TextureCache.
// Holders keep a TextureRef; the cache drops a texture once it is the only holder left and
// Resources::ReleaseUnused runs. When the window closes every texture's `sdl` reads null.
#include <memory>
#include <string>

struct SDL_Texture;

namespace hamroll {

struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;  // pixels of the raster
    std::string path;           // the sprite's resource path
    bool vector = false;        // rasterised from an SVG at a size bucket
    int bucket = 0;             // SVG: the raster width asked for (TextureCache::BucketSize)
    bool fitted = false;        // SVG: made at exactly the size it is drawn at (large pictures)
    bool opaque = false;        // no pixel lets anything through: copied, not blended
    bool plain = false;         // every pixel is `plainColor`: drawn as a filled rectangle
    unsigned char plainColor[4] = {0, 0, 0, 0};  // red, green, blue, alpha

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace hamroll
