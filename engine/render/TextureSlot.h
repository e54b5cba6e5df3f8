#pragma once
// A drawer's hold on the texture it last drew: reused while the sprite and its raster size
// bucket stay the same, fetched again from TextureCache when either changes. Holding it is
// what keeps the texture from being released.
#include <string>

#include "engine/render/Texture.h"

namespace hamroll {

class TextureSlot {
public:
    // The texture for `path` drawn pixelWidth x pixelHeight large; null when it cannot be had.
    TextureRef Resolve(const std::string& path, float pixelWidth, float pixelHeight);
    const TextureRef& current() const { return texture_; }
    void Reset() { texture_.reset(); }

private:
    TextureRef texture_;
};

}  // namespace hamroll
