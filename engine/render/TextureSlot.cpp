/*
 * Keeps a drawn texture for as long as it suits the path and drawn size, and goes back to the
 * shared cache only when it does not.
 */
#include "engine/render/TextureSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

namespace hamroll {

TextureRef TextureSlot::Resolve(const std::string& path, float pixelWidth, float pixelHeight) {
    if (path.empty()) { texture_.reset(); return nullptr; }
    if (texture_ && texture_->sdl && texture_->path == path) {
        if (!texture_->vector) return texture_;
        if (texture_->fitted) {
            const Vector2Int size = TextureCache::FittedSize(pixelWidth, pixelHeight);
            if (texture_->width == size.x && texture_->height == size.y) return texture_;
        } else if (!TextureCache::Fits(pixelWidth, pixelHeight)) {
            // The raster keeps the picture's aspect, so its own size tells which bucket a new
            // drawn size falls in.
            float needed = std::max(std::fabs(pixelWidth) / texture_->width, std::fabs(pixelHeight) / texture_->height) *
                           texture_->width;
            // The side needing the larger scale decides. A 200 x 100 raster drawn 150 x 90 needs
            // max(0.75, 0.9) * 200 = 180 pixels of width.
            if (TextureCache::BucketSize(needed) == texture_->bucket) return texture_;
        }
    }
    texture_ = TextureCache::Get(path, pixelWidth, pixelHeight);
    return texture_;
}

}  // namespace hamroll
