#pragma once
// Sprite textures by resource path ("Sprites/Demo/ball", without extension), loaded from
// `<path>.svg` or `<path>.png` under the assets folder, shared by everything that draws them.
//
// SVGs are rasterised at the size they are drawn, so vector art stays sharp at every window
// size: the requested pixel size is rounded up to a size bucket (steps of about 19%), the
// raster keeps the picture's aspect ratio and the renderer scales it the last bit down. A
// squash or a window resize therefore makes a few rasters, not one per frame. Large pictures
// (backdrops, overlays: drawn at least 256 x 256 pixels) are instead stretched once to exactly
// the size they are drawn at, since scaling them every frame costs more than the rest of the
// frame. Pictures without a see-through pixel are copied rather than blended. PNGs have one
// texture whatever the size.
//
// A missing or broken file yields null and one log line (once per path). Needs an open Window.
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hamroll {

class TextureCache {
public:
    // A texture for drawing the sprite about pixelWidth x pixelHeight large.
    static TextureRef Get(const std::string& spritePath, float pixelWidth, float pixelHeight);
    // The sprite's own size (an SVG's width and height, a PNG's pixels); (0, 0) when it
    // cannot be read.
    static Vector2 NativeSize(const std::string& spritePath);

    // The rasterised width an SVG drawn `pixels` wide gets (the bucket).
    static int BucketSize(float pixels);
    // Whether an SVG drawn this large gets a texture of exactly that size, and the size.
    static bool Fits(float pixelWidth, float pixelHeight);
    static Vector2Int FittedSize(float pixelWidth, float pixelHeight);

    // Between these two, Get returns null for rasters not made yet and notes them; EndBatch
    // then makes them all at once, spread over threads, and tells whether there were any.
    // A frame drawn in between and drawn again after finds every picture (the first frame of
    // a stage, a resize).
    static void BeginBatch();
    static bool EndBatch();
    // How many rasters the batch has noted so far.
    static size_t BatchMisses();

    static size_t Count();
    // Drops every texture nothing but the cache holds. Registered with Resources::ReleaseUnused.
    static void ReleaseUnused();
    // Destroys every texture (the window is closing); holders' textures read null after this.
    static void Clear();
};

}  // namespace hamroll
