/*
 * Paints a compiled map onto an SDL surface in memory and saves it as a PNG. Render works from
 * back to front: backdrop, tile layers 0 and 1, object discs, the start marker, then layer 2 over
 * them all. Pictures are rasterised from SVGs at the size they are drawn and kept in a cache for
 * the life of the MapPreview, so later maps reuse them. Map y grows upwards and surface y
 * downwards, which is why every placement is subtracted from the height H.
 */
#include "tools/mapc/MapPreview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <map>

#include "engine/core/Resources.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/ResourceCatalogue.h"

namespace hamroll {

namespace fs = std::filesystem;

// Owns every surface in it. Render only borrows the pointers, so it must not free what its image
// lookup returns.
struct MapPreview::Cache {
    std::map<std::string, SDL_Surface*> images;  // "path@WxH" -> picture (null when missing)
    ~Cache() {
        for (auto& [key, surface] : images)
            if (surface) SDL_FreeSurface(surface);
    }
};

MapPreview::MapPreview(fs::path assets, int pixelsPerUnit)
    : assets_(std::move(assets)), ppu_(pixelsPerUnit), cache_(new Cache) {
    // Flags of 0 start no SDL subsystem: drawing into surfaces in memory needs no window or video
    // driver.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
}

MapPreview::~MapPreview() { delete cache_; }

namespace {
// The caller owns the returned surface. Null covers a file that cannot be opened, a picture that
// cannot be parsed and a failed conversion alike.
SDL_Surface* LoadSvg(const fs::path& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    // The loader leaves the stream open, so it is closed here, before the result is tested, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    // With blending on, transparent parts of a tile let the layers beneath show through when it is
    // blitted.
    if (rgba) SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}

void FillCircle(SDL_Surface* s, int cx, int cy, int r, Uint32 color) {
    for (int dy = -r; dy <= r; ++dy) {
        // Finds the widest run that stays inside the circle on this row. For r = 5 and dy = 3,
        // half stops at 4 because 16 + 9 = 25 still fits, giving a row 9 pixels wide.
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= r * r) ++half;
        SDL_Rect row{cx - half, cy + dy, half * 2 + 1, 1};
        SDL_FillRect(s, &row, color);
    }
}
}  // namespace

bool MapPreview::Render(const MapData& map, const MapLibrary& library, const fs::path& png, std::string* error) {
    const int W = MapData::RoomWidth * ppu_, H = MapData::RoomHeight * ppu_;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 40, 40, 48, 255));

    auto image = [&](const std::string& sprite, int w, int h) -> SDL_Surface* {
        std::string key = sprite + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache_->images.find(key);
        if (it != cache_->images.end()) return it->second;
        SDL_Surface* s = LoadSvg(assets_ / (sprite + ".svg"), w, h);
        // A null is stored too, so a missing picture is tried on disk once and not again for every
        // tile that uses it.
        cache_->images[key] = s;
        return s;
    };

    // The catalogue is loaded through the shared Resources root, so the root is pointed at this
    // assets folder for that one call and then put back. The SVGs are opened through assets_
    // directly and do not depend on it.
    fs::path previousRoot = Resources::Root();
    Resources::SetRoot(assets_);
    auto worlds = ResourceCatalogue::Load<MapSelectResourceLibrary>(MapSelectResourceLibrary::DefaultPath);
    Resources::SetRoot(previousRoot);
    const std::string background = worlds ? worlds->GetBackground(static_cast<WorldType>(map.WorldIndex)) : "";
    if (SDL_Surface* bg = background.empty() ? nullptr : image(background, W, H))
        SDL_BlitSurface(bg, nullptr, canvas, nullptr);

    auto drawTiles = [&](int layer) {
        for (const WorldTile& t : map.tiles) {
            if (t.TileLayerIndex != layer) continue;
            const Tile* tile = library.GetTile(t.TileName);
            if (!tile) continue;
            SDL_Surface* s = image(tile->sprite, ppu_, ppu_);
            if (!s) continue;
            // The rectangle is placed by its top edge, hence the + 1: at 40 pixels per unit a tile
            // with y = 0 starts at H - 40 and ends on the bottom edge.
            SDL_Rect at{t.LocalPlace.x * ppu_, H - (t.LocalPlace.y + 1) * ppu_, ppu_, ppu_};
            SDL_BlitSurface(s, nullptr, canvas, &at);
        }
    };
    drawTiles(0);
    drawTiles(1);

    // Objects: a disc coloured by name, outlined, so the layout reads at a glance.
    for (const ObjectInfo& o : map.Objects) {
        if (o.name == "OneWayPlatform") continue;  // drawn by its floor tiles
        size_t h = std::hash<std::string>{}(o.name);
        // The hash is split into three base-160 digits, one per channel (25600 = 160 * 160). Each
        // channel lands in 80 to 239, which keeps the discs lighter than their dark outline, and
        // equal names share a colour.
        Uint32 color = SDL_MapRGBA(canvas->format, 80 + h % 160, 80 + (h / 160) % 160, 80 + (h / 25600) % 160, 255);
        int cx = static_cast<int>(o.position.x * ppu_), cy = H - static_cast<int>(o.position.y * ppu_);
        // At 40 pixels per unit the radii are 17 and 15, which leaves a 2-pixel outline.
        FillCircle(canvas, cx, cy, ppu_ * 7 / 16, SDL_MapRGBA(canvas->format, 42, 34, 48, 255));
        FillCircle(canvas, cx, cy, ppu_ * 6 / 16, color);
        if (o.name.find("Door") != std::string::npos) {
            SDL_Rect door{cx - ppu_ / 4, cy - ppu_ / 3, ppu_ / 2, ppu_ * 2 / 3};
            SDL_FillRect(canvas, &door, SDL_MapRGBA(canvas->format, 42, 34, 48, 255));
        }
    }
    int sx = static_cast<int>(map.StartingPoint.x * ppu_), sy = H - static_cast<int>(map.StartingPoint.y * ppu_);
    FillCircle(canvas, sx, sy, ppu_ / 2, SDL_MapRGBA(canvas->format, 42, 34, 48, 255));
    FillCircle(canvas, sx, sy, ppu_ * 7 / 16, SDL_MapRGBA(canvas->format, 255, 255, 255, 255));
    FillCircle(canvas, sx, sy, ppu_ / 6, SDL_MapRGBA(canvas->format, 255, 170, 60, 255));

    drawTiles(2);

    std::error_code ec;
    // The error code is not examined here: if the folder could not be made, the save below fails
    // and reports it.
    fs::create_directories(png.parent_path(), ec);
    bool ok = IMG_SavePNG(canvas, png.string().c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(canvas);
    return ok;
}

}  // namespace hamroll
