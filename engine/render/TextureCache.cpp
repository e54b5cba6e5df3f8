#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Window.h"

namespace hamroll {

Texture::~Texture() {
    if (sdl) SDL_DestroyTexture(sdl);
}

namespace {

// What is known about one sprite file: its kind, an SVG's text (kept to rasterise new sizes
// without touching the disk), its own size.
struct SourceFile {
    bool ok = false;
    bool vector = false;
    std::string svgText;
    std::string file;
    Vector2 nativeSize;
    TextureRef bitmap;  // PNG: the one texture
};

struct Cache {
    std::map<std::string, SourceFile> sources;
    std::map<std::pair<std::string, int>, TextureRef> rasters;  // (path, raster width) -> SVG raster
    std::set<std::string> reported;
    int releaseHook = 0;
};

Cache& C() {
    static Cache cache;
    if (!cache.releaseHook) cache.releaseHook = Resources::AddReleaseHook([] { TextureCache::ReleaseUnused(); });
    return cache;
}

void ReportOnce(const std::string& path, const std::string& line) {
    if (C().reported.insert(path).second) Log::Error(line);
}

TextureRef MakeTexture(SDL_Surface* surface, const std::string& path, bool vector) {
    SDL_Renderer* renderer = Window::sdlRenderer();
    if (!renderer || !surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        ReportOnce(path + "#texture", "render: cannot make a texture of \"" + path + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto t = std::make_shared<Texture>();
    t->sdl = tex;
    t->width = surface->w;
    t->height = surface->h;
    t->path = path;
    t->vector = vector;
    return t;
}

SDL_Surface* RasteriseSvg(const std::string& text, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

SourceFile& Source(const std::string& path) {
    Cache& c = C();
    auto it = c.sources.find(path);
    if (it != c.sources.end()) return it->second;
    SourceFile& src = c.sources[path];
    auto file = Resources::Find(path, {".svg", ".png"});
    if (!file) {
        ReportOnce(path, "render: sprite \"" + path + "\" not found (no .svg or .png under " + Resources::Root().string() + ")");
        return src;
    }
    src.file = file->string();
    src.vector = file->extension() == ".svg";
    if (src.vector) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        src.svgText = text.str();
        // The natural size: nanosvg's reading of width/height (or the view box).
        SDL_Surface* probe = src.svgText.empty() ? nullptr : RasteriseSvg(src.svgText, 0);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            if (probe) SDL_FreeSurface(probe);
            ReportOnce(path, "render: " + src.file + ": not a readable SVG picture" +
                                 (probe ? std::string(" (zero size)") : std::string(": ") + IMG_GetError()));
            return src;
        }
        src.nativeSize = {static_cast<float>(probe->w), static_cast<float>(probe->h)};
        SDL_FreeSurface(probe);
        src.ok = true;
    } else {
        SDL_Surface* surface = IMG_Load(src.file.c_str());
        if (!surface) {
            ReportOnce(path, "render: " + src.file + ": not a readable PNG picture: " + IMG_GetError());
            return src;
        }
        src.nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        src.bitmap = MakeTexture(surface, path, false);
        SDL_FreeSurface(surface);
        src.ok = src.bitmap != nullptr;
    }
    return src;
}

}  // namespace

int TextureCache::BucketSize(float pixels) {
    constexpr int kMin = 8, kMax = 4096;
    if (!(pixels > kMin)) return kMin;
    if (pixels >= kMax) return kMax;
    // Quarter steps of a power of two, rounded up: ..., 64, 77, 91, 108, 128, ...
    float steps = std::ceil(std::log2(pixels) * 4.0f - 1e-4f);
    int size = static_cast<int>(std::ceil(std::exp2(steps / 4.0f) - 1e-3f));
    return size < static_cast<int>(std::ceil(pixels)) ? static_cast<int>(std::ceil(pixels)) : size;
}

TextureRef TextureCache::Get(const std::string& spritePath, float pixelWidth, float pixelHeight) {
    if (spritePath.empty() || !Window::sdlRenderer()) return nullptr;
    SourceFile& src = Source(spritePath);
    if (!src.ok) return nullptr;
    if (!src.vector) return src.bitmap;
    // The raster must cover the drawn size on both axes; it keeps the picture's aspect.
    float scale = std::max(std::fabs(pixelWidth) / src.nativeSize.x, std::fabs(pixelHeight) / src.nativeSize.y);
    int width = BucketSize(scale * src.nativeSize.x);
    auto key = std::make_pair(spritePath, width);
    Cache& c = C();
    if (auto it = c.rasters.find(key); it != c.rasters.end() && it->second->sdl) return it->second;
    SDL_Surface* surface = RasteriseSvg(src.svgText, width);
    if (!surface) {
        ReportOnce(spritePath + "#" + std::to_string(width),
                   "render: " + src.file + ": cannot rasterise at width " + std::to_string(width) + ": " + IMG_GetError());
        return nullptr;
    }
    TextureRef t = MakeTexture(surface, spritePath, true);
    SDL_FreeSurface(surface);
    if (t) {
        t->bucket = width;
        c.rasters[key] = t;
    }
    return t;
}

Vector2 TextureCache::NativeSize(const std::string& spritePath) {
    if (spritePath.empty()) return {};
    SourceFile& src = Source(spritePath);
    return src.ok ? src.nativeSize : Vector2{};
}

size_t TextureCache::Count() {
    size_t n = C().rasters.size();
    for (const auto& [path, src] : C().sources)
        if (src.bitmap) ++n;
    return n;
}

void TextureCache::ReleaseUnused() {
    Cache& c = C();
    for (auto it = c.rasters.begin(); it != c.rasters.end();)
        it = it->second.use_count() == 1 ? c.rasters.erase(it) : std::next(it);
    for (auto it = c.sources.begin(); it != c.sources.end();) {
        SourceFile& src = it->second;
        bool bitmapUnused = !src.bitmap || src.bitmap.use_count() == 1;
        bool rastersUnused = true;
        if (src.vector) {
            auto r = c.rasters.lower_bound({it->first, 0});
            rastersUnused = r == c.rasters.end() || r->first.first != it->first;
        }
        // Failed lookups stay, so a missing sprite is reported once, not once per release.
        it = (src.ok && bitmapUnused && rastersUnused) ? c.sources.erase(it) : std::next(it);
    }
}

void TextureCache::Clear() {
    Cache& c = C();
    auto invalidate = [](const TextureRef& t) {
        if (t && t->sdl) { SDL_DestroyTexture(t->sdl); t->sdl = nullptr; }
    };
    for (auto& [key, t] : c.rasters) invalidate(t);
    for (auto& [path, src] : c.sources) invalidate(src.bitmap);
    c.rasters.clear();
    c.sources.clear();
    c.reported.clear();
}

}  // namespace hamroll
