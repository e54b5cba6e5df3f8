#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RasterDiskCache.h"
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

// Whether a picture lets anything through and whether it is all one colour.
struct PixelFacts {
    bool known = false;
    bool opaque = false, plain = false;
    Uint8 plainColor[4] = {0, 0, 0, 0};
};

// An SVG raster to make: where it goes in the cache, how it is made, and once made the pixels.
struct Pending {
    std::tuple<std::string, int, int> key;
    RasterDiskCache::Key job;
    std::string file;
    bool fit = false;
    SDL_Surface* surface = nullptr;
    bool fromDisk = false;  // `surface` came from RasterDiskCache::Load
    PixelFacts facts;
    std::string error;
};

struct Cache {
    std::map<std::string, SourceFile> sources;
    // (path, raster width, height) -> SVG raster; the height is 0 for a size bucket.
    std::map<std::tuple<std::string, int, int>, TextureRef> rasters;
    std::set<std::string> reported;
    int releaseHook = 0;
    bool batching = false;
    std::vector<Pending> pending;  // misses while batching
};

Cache& C() {
    static Cache cache;
    if (!cache.releaseHook) cache.releaseHook = Resources::AddReleaseHook([] { TextureCache::ReleaseUnused(); });
    return cache;
}

void ReportOnce(const std::string& path, const std::string& line) {
    if (C().reported.insert(path).second) Log::Error(line);
}

PixelFacts ReadPixelFacts(SDL_Surface* surface) {
    PixelFacts f;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return f;
    const Uint32 mask = surface->format->Amask;
    const Uint32 first = *static_cast<const Uint32*>(surface->pixels);
    bool opaque = true, plain = true;
    for (int y = 0; y < surface->h && (opaque || plain); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            opaque = opaque && (row[x] & mask) == mask;
            plain = plain && row[x] == first;
        }
    }
    SDL_GetRGBA(first, surface->format, &f.plainColor[0], &f.plainColor[1], &f.plainColor[2], &f.plainColor[3]);
    SDL_UnlockSurface(surface);
    f.known = true;
    f.opaque = opaque;
    f.plain = plain;
    return f;
}

// `facts`: the surface's, when already read (off the renderer's thread).
TextureRef MakeTexture(SDL_Surface* surface, const std::string& path, bool vector, PixelFacts facts = {}) {
    SDL_Renderer* renderer = Window::sdlRenderer();
    if (!renderer || !surface) return nullptr;
    // In the software renderer's own layout blending takes its fast path.
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted) surface = converted;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        ReportOnce(path + "#texture", "render: cannot make a texture of \"" + path + "\": " + SDL_GetError());
        if (converted) SDL_FreeSurface(converted);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto t = std::make_shared<Texture>();
    if (!facts.known) facts = ReadPixelFacts(surface);
    t->opaque = facts.opaque;
    t->plain = facts.plain;
    std::copy(std::begin(facts.plainColor), std::end(facts.plainColor), t->plainColor);
    t->sdl = tex;
    t->width = surface->w;
    t->height = surface->h;
    t->path = path;
    t->vector = vector;
    if (converted) SDL_FreeSurface(converted);
    return t;
}

// Pictures larger than this on a side are refused: rasterising one would take gigabytes.
constexpr float kMaxSvgSide = 16384;
// The longest side a raster may have.
constexpr int kMaxRasterSide = 4096;

// The value of attribute `name` in the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
        if (!starts || eq >= tag.size() || tag[eq] != '=') continue;
        size_t open = eq + 1;
        while (open < tag.size() && std::isspace(static_cast<unsigned char>(tag[open]))) ++open;
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
        const size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

// A length in pixels (plain numbers, px and the absolute units at 96 per inch); nothing for
// relative units (%, em), which say nothing about the picture's own size.
std::optional<float> Length(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !(v > 0)) return std::nullopt;
    const std::string unit(end);
    const std::map<std::string, float> perUnit{{"", 1}, {"px", 1}, {"pt", 96 / 72.0f}, {"pc", 16},
                                               {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}, {"in", 96}};
    auto it = perUnit.find(unit);
    if (it == perUnit.end()) return std::nullopt;
    return v * it->second;
}

// An SVG's own size in pixels, read from its root element (width and height, else the view
// box) without rasterising it; nothing when it states none.
std::optional<Vector2> SvgSize(const std::string& text) {
    size_t start = text.find("<svg");
    while (start != std::string::npos && start + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>')
        start = text.find("<svg", start + 4);
    if (start == std::string::npos) return std::nullopt;
    const size_t end = text.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(text).substr(start, end - start);
    std::optional<float> width, height;
    if (auto w = Attribute(tag, "width")) width = Length(*w);
    if (auto h = Attribute(tag, "height")) height = Length(*h);
    if (auto box = Attribute(tag, "viewBox"); box && (!width || !height)) {
        std::string numbers(*box);
        for (char& ch : numbers) if (ch == ',') ch = ' ';
        std::istringstream in(numbers);
        float x = 0, y = 0, w = 0, h = 0;
        if (in >> x >> y >> w >> h && w > 0 && h > 0) {
            if (!width) width = w;
            if (!height) height = h;
        }
    }
    if (!width || !height) return std::nullopt;
    // As the rasteriser rounds its own size.
    return Vector2{std::ceil(*width), std::ceil(*height)};
}

SDL_Surface* RasteriseSvg(std::string_view text, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

// The raster a key asks for, in ARGB8888: rasterised at the key's width and, for a picture
// fitted to its drawn size, stretched to that size as the renderer would stretch it every frame.
SDL_Surface* Rasterise(const RasterDiskCache::Key& job) {
    SDL_Surface* surface = RasteriseSvg(job.text, job.width);
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb || job.fitWidth <= 0 || (argb->w == job.fitWidth && argb->h == job.fitHeight)) return argb;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, job.fitWidth, job.fitHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!exact || SDL_SoftStretchLinear(argb, nullptr, exact, nullptr) != 0) {
        if (exact) SDL_FreeSurface(exact);
        return argb;
    }
    SDL_FreeSurface(argb);
    return exact;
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
        const std::optional<Vector2> size = SvgSize(src.svgText);
        if (!size) {
            ReportOnce(path, "render: " + src.file + ": not a readable SVG picture (no <svg> element with a width and height or a viewBox)");
            return src;
        }
        if (size->x > kMaxSvgSide || size->y > kMaxSvgSide) {
            ReportOnce(path, "render: " + src.file + ": picture of " + std::to_string(static_cast<long>(size->x)) + "x" +
                                 std::to_string(static_cast<long>(size->y)) + " is larger than " +
                                 std::to_string(static_cast<int>(kMaxSvgSide)) + " on a side; not drawn");
            src.svgText.clear();
            return src;
        }
        src.nativeSize = *size;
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
    constexpr int kMin = 8, kMax = kMaxRasterSide;
    if (!(pixels > kMin)) return kMin;
    if (pixels >= kMax) return kMax;
    // Quarter steps of a power of two, rounded up: ..., 64, 77, 91, 108, 128, ...
    float steps = std::ceil(std::log2(pixels) * 4.0f - 1e-4f);
    int size = static_cast<int>(std::ceil(std::exp2(steps / 4.0f) - 1e-3f));
    return size < static_cast<int>(std::ceil(pixels)) ? static_cast<int>(std::ceil(pixels)) : size;
}

bool TextureCache::Fits(float pixelWidth, float pixelHeight) {
    constexpr float kFitFrom = 256;
    return std::fabs(pixelWidth) >= kFitFrom && std::fabs(pixelHeight) >= kFitFrom;
}

Vector2Int TextureCache::FittedSize(float pixelWidth, float pixelHeight) {
    auto side = [](float v) { return std::clamp(static_cast<int>(std::lround(std::fabs(v))), 1, kMaxRasterSide); };
    return {side(pixelWidth), side(pixelHeight)};
}

namespace {

// Loads or rasterises (and stores) a pending raster; touches nothing shared, so it may run on
// any thread.
void Make(Pending& p) {
    p.surface = RasterDiskCache::Load(p.job);
    p.fromDisk = p.surface != nullptr;
    if (!p.surface) {
        p.surface = Rasterise(p.job);
        if (p.surface) RasterDiskCache::Store(p.job, p.surface);
        else p.error = IMG_GetError();
    }
    if (p.surface) p.facts = ReadPixelFacts(p.surface);
}

// Turns a made raster into the cache's texture (on the renderer's thread).
TextureRef Finish(Pending& p) {
    const std::string& path = std::get<0>(p.key);
    if (!p.surface) {
        ReportOnce(path + "#" + std::to_string(p.job.width),
                   "render: " + p.file + ": cannot rasterise at width " + std::to_string(p.job.width) + ": " + p.error);
        return nullptr;
    }
    TextureRef t = MakeTexture(p.surface, path, true, p.facts);
    if (p.fromDisk) RasterDiskCache::Free(p.surface);
    else SDL_FreeSurface(p.surface);
    p.surface = nullptr;
    if (t) {
        t->bucket = p.job.width;
        t->fitted = p.fit && t->width == p.job.fitWidth && t->height == p.job.fitHeight;
        C().rasters[p.key] = t;
    }
    return t;
}

}  // namespace

TextureRef TextureCache::Get(const std::string& spritePath, float pixelWidth, float pixelHeight) {
    if (spritePath.empty() || !Window::sdlRenderer()) return nullptr;
    SourceFile& src = Source(spritePath);
    if (!src.ok) return nullptr;
    if (!src.vector) return src.bitmap;
    // The raster must cover the drawn size on both axes; it keeps the picture's aspect.
    float scale = std::max(std::fabs(pixelWidth) / src.nativeSize.x, std::fabs(pixelHeight) / src.nativeSize.y);
    Pending p;
    p.file = src.file;
    p.job = {src.svgText, BucketSize(scale * src.nativeSize.x)};
    // A tall picture keeps its raster's height within bounds too.
    if (p.job.width * src.nativeSize.y > kMaxRasterSide * src.nativeSize.x)
        p.job.width = std::max(1, static_cast<int>(kMaxRasterSide * src.nativeSize.x / src.nativeSize.y));
    p.fit = Fits(pixelWidth, pixelHeight);
    const Vector2Int fitted = FittedSize(pixelWidth, pixelHeight);
    p.key = p.fit ? std::make_tuple(spritePath, fitted.x, fitted.y) : std::make_tuple(spritePath, p.job.width, 0);
    Cache& c = C();
    if (auto it = c.rasters.find(p.key); it != c.rasters.end() && it->second->sdl) return it->second;
    if (p.fit) {
        // A large picture drawn at its own aspect is rasterised at exactly the drawn size.
        if (std::lround(fitted.x * src.nativeSize.y) == std::lround(fitted.y * src.nativeSize.x)) p.job.width = fitted.x;
        p.job.fitWidth = fitted.x;
        p.job.fitHeight = fitted.y;
    }
    if (c.batching) {
        if (std::none_of(c.pending.begin(), c.pending.end(), [&](const Pending& q) { return q.key == p.key; }))
            c.pending.push_back(std::move(p));
        return nullptr;
    }
    Make(p);
    return Finish(p);
}

void TextureCache::BeginBatch() { C().batching = true; }
size_t TextureCache::BatchMisses() { return C().pending.size(); }

bool TextureCache::EndBatch() {
    Cache& c = C();
    c.batching = false;
    if (c.pending.empty()) return false;
    std::vector<Pending> jobs = std::move(c.pending);
    c.pending.clear();
    // Rasterising is the slow part of a first frame: spread it over a few threads. This
    // thread takes its share and between its own jobs turns the ones made so far into
    // textures (only it may touch the renderer), rather than waiting for all of them.
    std::atomic<size_t> next{0};
    std::vector<std::atomic<bool>> made(jobs.size());
    auto take = [&] {
        const size_t i = next++;
        if (i >= jobs.size()) return false;
        Make(jobs[i]);
        made[i].store(true, std::memory_order_release);
        made[i].notify_one();
        return true;
    };
    const size_t helpers = std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8}) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back([&] { while (take()) {} });
    size_t finished = 0;
    auto finishMade = [&] {
        while (finished < jobs.size() && made[finished].load(std::memory_order_acquire)) Finish(jobs[finished++]);
    };
    while (take()) finishMade();
    for (; finished < jobs.size(); ++finished) {
        made[finished].wait(false, std::memory_order_acquire);
        Finish(jobs[finished]);
    }
    for (std::thread& t : threads) t.join();
    return true;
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
            auto r = c.rasters.lower_bound({it->first, 0, 0});
            rastersUnused = r == c.rasters.end() || std::get<0>(r->first) != it->first;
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
