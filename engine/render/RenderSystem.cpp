#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RoomWrap.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Window.h"
#include "engine/tilemap/Tilemap.h"

namespace hamroll {

// The drawers' texture holds, which only drawing touches.
struct RenderAccess {
    static TextureSlot& Slot(SpriteRenderer& s) { return s.texture_; }
    static TextureSlot& Slot(Image& i) { return i.texture_; }
    static TextureSlot& Slot(TilemapRenderer& t, const std::string& sprite) { return t.textures_[sprite]; }
    // After the map changed, let go of the pictures no tile shows any more.
    static void PruneSlots(TilemapRenderer& t, const Tilemap& map) {
        if (t.seenChange_ == map.changeCount()) return;
        t.seenChange_ = map.changeCount();
        std::set<std::string> used;
        map.ForEachTile([&](Vector3Int, const Tile& tile, const Matrix4x4&) { used.insert(tile.sprite); });
        std::erase_if(t.textures_, [&](const auto& entry) { return !used.count(entry.first); });
    }
};

namespace {

using Clock = std::chrono::steady_clock;

struct State {
    unsigned seenScreenChanges = 0;
    bool installed = false;
    bool drawEnabled = true;
    int drawCount = 0;
    std::vector<RenderSystem::DrawnQuad>* recording = nullptr;
    Clock::time_point lastDraw{};
};
State& S() { static State s; return s; }

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Affine From(const Matrix4x4& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]}; }
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
};

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How one camera maps the world into window pixels (SDL's: origin top left, y down).
struct View {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    Affine toPixels;  // world -> SDL pixels
    float pixelsPerUnit = 1;
    SDL_FRect clip{};
};

// The unit square of a picture (u right, v up, 0..1) placed by `quad` into SDL pixels.
// Returns false when it lies wholly outside the clip rectangle.
struct Placement {
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    float width = 0, height = 0;  // drawn size in pixels
    bool turnsAboutPoint = false;  // turned about `about` (relative to dst) instead of its centre
    SDL_FPoint about{};
};

bool Place(const Affine& quad, const SDL_FRect& clip, Placement& out) {
    // Reject quads outside the clip before doing anything else.
    Vector2 corners[4] = {quad.Apply({0, 0}), quad.Apply({1, 0}), quad.Apply({0, 1}), quad.Apply({1, 1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    if (maxX < clip.x || minX > clip.x + clip.w || maxY < clip.y || minY > clip.y + clip.h) return false;
    // The texture's own axes (s right, t down) in pixels: s along u, t against v.
    Vector2 s{quad.a, quad.b}, t{-quad.c, -quad.d};
    float det = s.x * t.y - s.y * t.x;
    float w = s.Magnitude();
    if (w < 1e-4f) return false;
    double phi;
    if (det >= 0) {
        phi = std::atan2(s.y, s.x);
    } else {  // mirrored: rotation after a horizontal flip
        phi = std::atan2(-s.y, -s.x);
        out.flip = SDL_FLIP_HORIZONTAL;
    }
    float h = static_cast<float>(-std::sin(phi) * t.x + std::cos(phi) * t.y);
    if (h < 0) h = -h;
    if (h < 1e-4f) return false;
    Vector2 centre = quad.Apply({0.5f, 0.5f});
    out.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    out.angle = phi * 180.0 / Mathf::PI;
    if (std::fabs(out.angle) < 1e-3) out.angle = 0;
    out.width = w;
    out.height = h;
    return true;
}

void DrawTexture(SDL_Renderer* r, const Texture& tex, const Placement& p, Color tint) {
    SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    if (tex.plain && p.angle == 0 && !S().recording) {
        // One colour all over (a light layer, a flat panel): filling is cheaper than copying.
        auto mod = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        const Uint8 alpha = mod(tex.plainColor[3], c.a);
        SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, mod(tex.plainColor[0], c.r), mod(tex.plainColor[1], c.g), mod(tex.plainColor[2], c.b), alpha);
        SDL_RenderFillRectF(r, &p.dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        ++S().drawCount;
        return;
    }
    SDL_SetTextureColorMod(tex.sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.sdl, c.a);
    SDL_SetTextureBlendMode(tex.sdl, tex.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (S().recording) S().recording->push_back({tex.sdl, p.dst, p.angle, p.flip, c});
    if (p.angle == 0 && p.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, tex.sdl, nullptr, &p.dst);
    else SDL_RenderCopyExF(r, tex.sdl, nullptr, &p.dst, p.angle, p.turnsAboutPoint ? &p.about : nullptr, p.flip);
    ++S().drawCount;
}

// ---- world drawers ----

// Where a sprite is drawn, as offsets from its place in world units: (0, 0) and, for a sprite
// of a RoomWrap object whose picture (`world`: unit square -> world) overlaps a room edge, the
// copies one room width / height across. Returns how many of `out` are set (1, 2 or 4).
int WrapOffsets(const SpriteRenderer& sprite, const Affine& world, Vector2 out[4]) {
    out[0] = {0, 0};
    const RoomWrap* wrap = sprite.GetComponentInParent<RoomWrap>();
    if (!wrap || !wrap->enabled()) return 1;
    const Vector2 corners[4] = {world.Apply({0, 0}), world.Apply({1, 0}), world.Apply({0, 1}), world.Apply({1, 1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float W = RenderSettings::kRoomWidth, H = RenderSettings::kRoomHeight;
    const float dx = minX < 0 ? W : maxX > W ? -W : 0;
    const float dy = minY < 0 ? H : maxY > H ? -H : 0;
    int n = 1;
    if (dx != 0) out[n++] = {dx, 0};
    if (dy != 0) out[n++] = {0, dy};
    if (dx != 0 && dy != 0) out[n++] = {dx, dy};
    return n;
}

void DrawSprite(const View& view, SpriteRenderer& sprite) {
    if (sprite.sprite().empty() || sprite.color().a <= 0) return;
    Vector2 size = sprite.size(), pivot = sprite.pivot();
    float sx = sprite.flipX() ? -1.0f : 1.0f, sy = sprite.flipY() ? -1.0f : 1.0f;
    // Unit square -> the sprite's rectangle about its pivot (flips mirror about the pivot).
    Affine local = Affine::Scale(sx * size.x, sy * size.y) * Affine::Translate(-pivot.x, -pivot.y);
    Affine world = Affine::From(sprite.transform().localToWorldMatrix()) * local;
    Vector2 offsets[4];
    const int copies = WrapOffsets(sprite, world, offsets);
    for (int i = 0; i < copies; ++i) {
        Placement p;
        if (!Place(view.toPixels * Affine::Translate(offsets[i].x, offsets[i].y) * world, view.clip, p)) continue;
        TextureRef tex = RenderAccess::Slot(sprite).Resolve(sprite.sprite(), p.width, p.height);
        if (tex && tex->sdl) DrawTexture(view.renderer, *tex, p, sprite.color());
    }
}

// One tile of a map as it is drawn: its picture and where it goes.
struct TileQuad {
    TextureRef texture;
    Placement place;
    Color tint;  // the tile's own colour
};

// The tiles of a map the view shows, each with its picture at its drawn size.
std::vector<TileQuad> TileQuads(const View& view, TilemapRenderer& renderer, const Tilemap& map) {
    std::vector<TileQuad> quads;
    Affine toPixels = view.toPixels * Affine::From(map.transform().localToWorldMatrix());
    map.ForEachTile([&](Vector3Int cell, const Tile& tile, const Matrix4x4& cellMatrix) {
        if (tile.sprite.empty()) return;
        // The cell's matrix turns the tile about the cell centre.
        Affine quad = toPixels * Affine::Translate(cell.x + 0.5f, cell.y + 0.5f) * Affine::From(cellMatrix) *
                      Affine::Translate(-0.5f, -0.5f);
        Placement p;
        if (!Place(quad, view.clip, p)) return;
        TextureRef tex = RenderAccess::Slot(renderer, tile.sprite).Resolve(tile.sprite, p.width, p.height);
        if (tex && tex->sdl) quads.push_back({tex, p, tile.color});
    });
    return quads;
}

// A tile layer drawn once into a texture the size of the camera's viewport, and drawn again
// only when a tile, the view or the layer's place changes: one copy a frame instead of one per
// tile. The tiles' edges are snapped to whole pixels, so neighbours meet without a seam when
// the room is scaled by a fraction.
//
// The tiles are copied into the texture as they are (no blending: no two tiles share a pixel),
// so drawing the texture blends each pixel exactly as drawing its tile would. That needs one
// tint for the whole layer and tiles that are not turned by other than flips; other layers are
// drawn tile by tile.
struct LayerCache {
    struct Destroy {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    Ref<TilemapRenderer> owner;
    Ref<Camera> camera;
    std::unique_ptr<SDL_Texture, Destroy> texture;
    SDL_Rect area{};              // window pixels it covers
    std::vector<SDL_Rect> bands;  // the parts holding tiles, in the texture's pixels
    Color tint;                   // the tiles' colour
    bool empty = false;
    bool direct = false;  // drawn tile by tile
    std::uint64_t change = 0;
    Affine toPixels;
};

std::vector<LayerCache>& LayerCaches() {
    static std::vector<LayerCache> caches;
    return caches;
}

bool SameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

SDL_Rect ClipRect(const SDL_FRect& clip) {
    return {static_cast<int>(std::lround(clip.x)), static_cast<int>(std::lround(clip.y)),
            static_cast<int>(std::lround(clip.w)), static_cast<int>(std::lround(clip.h))};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Redraws the layer's texture; false when the layer cannot be drawn this way.
bool BuildLayer(const View& view, const std::vector<TileQuad>& quads, LayerCache& cache) {
    for (const TileQuad& q : quads)
        if (q.place.angle != 0 || !(q.tint == quads.front().tint)) return false;
    cache.empty = quads.empty();
    if (cache.empty) return true;
    cache.tint = quads.front().tint;
    SDL_Renderer* r = view.renderer;
    const SDL_Rect area = ClipRect(view.clip);
    if (!cache.texture || cache.area.w != area.w || cache.area.h != area.h)
        cache.texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h));
    if (!cache.texture) return false;
    cache.area = area;
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    if (SDL_SetRenderTarget(r, cache.texture.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    auto snap = [](float v) { return std::round(v); };
    std::map<std::pair<int, int>, std::pair<int, int>> rows;  // (top, bottom) -> (left, right)
    for (const TileQuad& q : quads) {
        const SDL_FRect& d = q.place.dst;
        const float x0 = snap(d.x), y0 = snap(d.y);
        const SDL_FRect dst{x0 - cache.area.x, y0 - cache.area.y, snap(d.x + d.w) - x0, snap(d.y + d.h) - y0};
        auto [row, added] = rows.try_emplace({static_cast<int>(dst.y), static_cast<int>(dst.y + dst.h)},
                                             static_cast<int>(dst.x), static_cast<int>(dst.x + dst.w));
        if (!added) {
            row->second.first = std::min(row->second.first, static_cast<int>(dst.x));
            row->second.second = std::max(row->second.second, static_cast<int>(dst.x + dst.w));
        }
        SDL_Texture* t = q.texture->sdl;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        if (q.place.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t, nullptr, &dst);
        else SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, q.place.flip);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(cache.texture.get(), SDL_BLENDMODE_BLEND);
    // Only the rows of tiles are drawn: blending the empty rest costs as much as the tiles.
    const SDL_Rect whole{0, 0, cache.area.w, cache.area.h};
    cache.bands.clear();
    for (const auto& [ys, xs] : rows) {
        SDL_Rect band{xs.first, ys.first, xs.second - xs.first, ys.second - ys.first}, inside;
        if (!SDL_IntersectRect(&band, &whole, &inside)) continue;
        if (!cache.bands.empty()) {
            SDL_Rect& last = cache.bands.back();
            if (inside.y < last.y + last.h) {  // rows overlap: all of it at once
                cache.bands = {whole};
                break;
            }
            if (last.x == inside.x && last.w == inside.w && last.y + last.h == inside.y) {
                last.h += inside.h;
                continue;
            }
        }
        cache.bands.push_back(inside);
    }
    return true;
}

void DrawTilemap(const View& view, TilemapRenderer& renderer) {
    auto* map = renderer.GetComponent<Tilemap>();
    if (!map || renderer.color().a <= 0) return;
    RenderAccess::PruneSlots(renderer, *map);
    auto drawEach = [&] {
        for (const TileQuad& q : TileQuads(view, renderer, *map))
            DrawTexture(view.renderer, *q.texture, q.place, Multiply(q.tint, renderer.color()));
    };
    if (S().recording) return drawEach();

    auto& caches = LayerCaches();
    auto it = std::find_if(caches.begin(), caches.end(),
                           [&](const LayerCache& c) { return c.owner.Get() == &renderer && c.camera.Get() == view.camera; });
    if (it == caches.end()) {
        caches.emplace_back();
        it = std::prev(caches.end());
        it->owner = &renderer;
        it->camera = const_cast<Camera*>(view.camera);
        it->change = map->changeCount() + 1;  // not built yet
    }
    LayerCache& cache = *it;
    const Affine toPixels = view.toPixels * Affine::From(map->transform().localToWorldMatrix());
    const SDL_Rect area = ClipRect(view.clip);
    if (cache.change != map->changeCount() || !SameAffine(cache.toPixels, toPixels) || !SameRect(cache.area, area)) {
        // A layer missing pictures still to be made is not built: the frame is drawn again,
        // with the layer built anew, once they are.
        const size_t misses = TextureCache::BatchMisses();
        const std::vector<TileQuad> quads = TileQuads(view, renderer, *map);
        if (TextureCache::BatchMisses() != misses) return;
        cache.change = map->changeCount();
        cache.toPixels = toPixels;
        cache.direct = !BuildLayer(view, quads, cache);
        cache.area = area;
    }
    if (cache.direct) return drawEach();
    if (cache.empty) return;
    const SDL_Color c = ToSdl(Multiply(cache.tint, renderer.color()));
    if (c.a == 0) return;
    SDL_SetTextureColorMod(cache.texture.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(cache.texture.get(), c.a);
    for (const SDL_Rect& band : cache.bands) {
        const SDL_Rect dst{band.x + cache.area.x, band.y + cache.area.y, band.w, band.h};
        SDL_RenderCopy(view.renderer, cache.texture.get(), &band, &dst);
        ++S().drawCount;
    }
}

void DrawLine(const View& view, const LineRenderer& line) {
    std::vector<Vector2> points;
    for (Vector2 w : line.WorldPoints()) {
        Vector2 p = view.toPixels.Apply(w);
        if (points.empty() || Vector2::Distance(points.back(), p) > 0.01f) points.push_back(p);
    }
    if (points.size() < 2) return;
    // Where along the line each point lies (0..1), for the width and colour blends.
    std::vector<float> along(points.size(), 0);
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) along[i] = total += Vector2::Distance(points[i - 1], points[i]);
    for (float& a : along) a /= total;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto normal = [](Vector2 from, Vector2 to) {
        Vector2 d = (to - from).Normalized();
        return Vector2{-d.y, d.x};
    };
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 n;
        if (i == 0) n = normal(points[0], points[1]);
        else if (i + 1 == points.size()) n = normal(points[i - 1], points[i]);
        else {
            // Mitred corner: the offset along the bisector keeps both edges parallel.
            Vector2 n1 = normal(points[i - 1], points[i]), n2 = normal(points[i], points[i + 1]);
            Vector2 m = (n1 + n2).Normalized();
            float cosHalf = Vector2::Dot(m, n1);
            n = m.SqrMagnitude() < 1e-6f ? n1 : m * (1.0f / std::max(cosHalf, 0.25f));
        }
        float halfWidth = (line.startWidth() + (line.endWidth() - line.startWidth()) * along[i]) * view.pixelsPerUnit / 2;
        SDL_Color c = ToSdl(Color::Lerp(line.startColor(), line.endColor(), along[i]));
        Vector2 left = points[i] + n * halfWidth, right = points[i] - n * halfWidth;
        vertices.push_back({{left.x, left.y}, c, {0, 0}});
        vertices.push_back({{right.x, right.y}, c, {0, 0}});
        if (i > 0) {
            int k = static_cast<int>(2 * i);
            indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    SDL_SetRenderDrawBlendMode(view.renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(view.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++S().drawCount;
}

void DrawCamera(SDL_Renderer* r, const Camera& cam, const std::vector<DrawItem>& items) {
    const float screenH = static_cast<float>(Screen::height());
    Rect px = cam.pixelRect();
    Rect world = cam.WorldRect();
    View view;
    view.renderer = r;
    view.camera = &cam;
    view.pixelsPerUnit = cam.pixelsPerUnit();
    float ppu = view.pixelsPerUnit;
    // World x, y -> SDL pixels: the viewport's bottom-left corner shows the world rect's.
    view.toPixels = {ppu, 0, 0, -ppu, px.x - world.x * ppu, screenH - px.y + world.y * ppu};
    view.clip = {px.x, screenH - px.y - px.height, px.width, px.height};
    SDL_Rect clip{static_cast<int>(std::lround(view.clip.x)), static_cast<int>(std::lround(view.clip.y)),
                  static_cast<int>(std::lround(view.clip.w)), static_cast<int>(std::lround(view.clip.h))};
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(r, &clip);
    if (cam.clearViewport()) {
        SDL_Color bg = ToSdl(cam.backgroundColor());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, &clip);
    }
    for (const DrawItem& item : items) {
        switch (item.kind) {
            case DrawKind::Sprite: DrawSprite(view, *static_cast<SpriteRenderer*>(item.component)); break;
            case DrawKind::Tilemap: DrawTilemap(view, *static_cast<TilemapRenderer*>(item.component)); break;
            case DrawKind::Line: DrawLine(view, *static_cast<LineRenderer*>(item.component)); break;
            case DrawKind::Canvas: break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// ---- screen-space layer ----

SDL_FRect ToSdlRect(const Rect& r) {
    return {r.x, Screen::height() - r.y - r.height, r.width, r.height};
}

void DrawImage(SDL_Renderer* r, Image& image, const RectTransform& rt, const ScreenPass& pass) {
    Rect rect = pass.Map(rt.ScreenRect());
    if (rect.width <= 0 || rect.height <= 0 || image.color().a * pass.alpha <= 0) return;
    if (image.sprite().empty()) {
        SDL_Color c = ToSdl(pass.Apply(image.color()));
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_FRect dst = ToSdlRect(rect);
        pass.Fill(dst, {dst.x + dst.w / 2, dst.y + dst.h / 2});
        ++S().drawCount;
        return;
    }
    if (image.preserveAspect()) {
        Vector2 native = TextureCache::NativeSize(image.sprite());
        if (native.x > 0 && native.y > 0) {
            float scale = std::min(rect.width / native.x, rect.height / native.y);
            Vector2 size{native.x * scale, native.y * scale};
            rect = {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
        }
    }
    Placement p;
    p.dst = ToSdlRect(rect);
    p.width = rect.width;
    p.height = rect.height;
    p.angle = pass.angle();  // about the picture's centre, which is the element's
    TextureRef tex = RenderAccess::Slot(image).Resolve(image.sprite(), p.width, p.height);
    if (tex && tex->sdl) DrawTexture(r, *tex, p, pass.Apply(image.color()));
}

// How the runs of one text are placed beyond their laid-out spot: stretched about the box's
// centre (a scale uneven between the axes), then turned about it. Identity by default.
struct RunFrame {
    Vector2 stretch{1, 1};
    SDL_FPoint centre{};
    double angle = 0;
};

void DrawRun(SDL_Renderer* r, const TextureRef& tex, float x, float y, Color c, const RunFrame& frame = {}) {
    if (!tex || !tex->sdl) return;
    Placement p;
    p.dst = {x, y, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    if (frame.stretch.x != 1 || frame.stretch.y != 1) {
        const SDL_FPoint& o = frame.centre;
        p.dst = {o.x + (x - o.x) * frame.stretch.x, o.y + (y - o.y) * frame.stretch.y, p.dst.w * frame.stretch.x,
                 p.dst.h * frame.stretch.y};
    }
    if (frame.angle != 0) {
        p.angle = frame.angle;
        p.turnsAboutPoint = true;
        p.about = {frame.centre.x - p.dst.x, frame.centre.y - p.dst.y};
    }
    DrawTexture(r, *tex, p, c);
}

void DrawText(SDL_Renderer* r, const Text& text, const RectTransform& rt, const ScreenPass& pass) {
    if (text.text().empty() || pass.alpha <= 0) return;
    Canvas* canvas = rt.canvas();
    // Set at the pass's overall size and laid out in the box as that even scale would make it,
    // then stretched to each axis's own scale.
    const float size = pass.scale();
    if (!(size > 1e-4f)) return;
    float scale = (canvas ? canvas->scaleFactor() : 1.0f) * size;
    Rect rect = pass.Map(rt.ScreenRect());
    RunFrame frame;
    const Vector2 axis = pass.axisScale();
    frame.stretch = {axis.x / size, axis.y / size};
    if (frame.stretch.x != 1 || frame.stretch.y != 1) {
        Vector2 c = rect.center();
        float w = rect.width / frame.stretch.x, h = rect.height / frame.stretch.y;
        rect = {c.x - w / 2, c.y - h / 2, w, h};
    }
    frame.angle = pass.angle();
    FontKey key = text.FontAt(std::max(1, static_cast<int>(std::lround(text.fontSize() * scale))));
    if (!FontCache::Font(key)) return;
    int outline = text.hasOutline() ? std::max(1, static_cast<int>(std::lround(text.outlineWidth() * scale))) : 0;
    const auto& lines = text.LinesFor(key, static_cast<int>(std::floor(rect.width)) - 2 * outline);
    float lineSkip = FontCache::LineHeight(key) * text.lineSpacing();
    float blockHeight = FontCache::FontHeight(key) + (lines.size() - 1) * lineSkip;
    int align = static_cast<int>(text.alignment());
    int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    SDL_FRect box = ToSdlRect(rect);
    frame.centre = {box.x + box.w / 2, box.y + box.h / 2};
    float top = row == 0 ? box.y : row == 1 ? box.y + (box.h - blockHeight) / 2 : box.y + box.h - blockHeight;
    Vector2 shadow{text.shadowOffset().x * scale, -text.shadowOffset().y * scale};
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextRun* run = FontCache::Run(key, lines[i], outline);
        if (!run) continue;
        float left = column == 0 ? box.x : column == 1 ? box.x + (box.w - run->width) / 2 : box.x + box.w - run->width;
        float y = std::round(top + i * lineSkip);
        left = std::round(left);
        // Shadow under the outline under the fill.
        if (text.hasShadow()) {
            if (run->outline) DrawRun(r, run->outline, left - run->outlinePx + shadow.x, y - run->outlinePx + shadow.y, pass.Apply(text.shadowColor()), frame);
            else DrawRun(r, run->fill, left + shadow.x, y + shadow.y, pass.Apply(text.shadowColor()), frame);
        }
        if (run->outline) DrawRun(r, run->outline, left - run->outlinePx, y - run->outlinePx, pass.Apply(text.outlineColor()), frame);
        DrawRun(r, run->fill, left, y, pass.Apply(text.color()), frame);
    }
}

void ApplyClip(SDL_Renderer* r, const ScreenPass& pass) {
    if (!pass.clipped) { SDL_RenderSetClipRect(r, nullptr); return; }
    SDL_Rect clip{static_cast<int>(std::floor(pass.clip.x)),
                  static_cast<int>(std::floor(Screen::height() - pass.clip.y - pass.clip.height)),
                  static_cast<int>(std::ceil(pass.clip.width)), static_cast<int>(std::ceil(pass.clip.height))};
    if (clip.w <= 0 || clip.h <= 0) clip = {-1, -1, 1, 1};  // nothing visible, but still clipped
    SDL_RenderSetClipRect(r, &clip);
}

void DrawElement(SDL_Renderer* r, GameObject& object, ScreenPass pass) {
    if (!object.activeInHierarchy()) return;
    auto* rt = object.GetComponent<RectTransform>();
    const bool wasClipped = pass.clipped;
    const Rect oldClip = pass.clip;
    if (rt) {
        rt->ApplyOwnTransform(pass);  // before the components' own narrowing, which is about the laid-out rect
        for (const auto& c : object.components())
            if (c->enabled())
                if (auto* element = dynamic_cast<ScreenElement*>(c.get())) element->EnterScreen(pass, *rt);
    }
    const bool clipChanged = pass.clipped != wasClipped || !(pass.clip == oldClip);
    if (clipChanged) ApplyClip(r, pass);
    if (rt && pass.alpha > 0) {
        for (const auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) DrawImage(r, *image, *rt, pass);
            else if (auto* text = dynamic_cast<Text*>(c.get())) DrawText(r, *text, *rt, pass);
            else if (auto* element = dynamic_cast<ScreenElement*>(c.get())) element->DrawScreen(pass, *rt);
        }
    }
    if (pass.alpha > 0)
        for (Transform* child : object.transform().children()) DrawElement(r, child->gameObject(), pass);
    if (clipChanged) {
        pass.clipped = wasClipped;
        pass.clip = oldClip;
        ApplyClip(r, pass);
    }
}

void DrawOverlay(SDL_Renderer* r) {
    std::vector<std::string> lines = DebugOverlay::Lines();
    int px = std::max(12, Screen::height() / 60);
    FontKey key{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 0, px, false};
    float lineSkip = static_cast<float>(FontCache::LineHeight(key));
    float width = 0;
    for (const auto& line : lines) width = std::max(width, static_cast<float>(FontCache::MeasureWidth(key, line)));
    float pad = px * 0.5f;
    SDL_FRect box{pad, pad, width + 2 * pad, lines.size() * lineSkip + 2 * pad};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 170);
    SDL_RenderFillRectF(r, &box);
    for (size_t i = 0; i < lines.size(); ++i)
        if (const TextRun* run = FontCache::Run(key, lines[i], 0))
            DrawRun(r, run->fill, box.x + pad, box.y + pad + i * lineSkip, {0.85f, 1.0f, 0.85f, 1});
}

}  // namespace

RenderSystem& RenderSystem::Instance() {
    static RenderSystem system;
    return system;
}

void RenderSystem::Install() {
    if (S().installed) return;
    Runtime::AddHook(&Instance());
    S().installed = true;
}

void RenderSystem::Uninstall() {
    LayerCaches().clear();  // their textures belong to the renderer
    if (!S().installed) return;
    Runtime::RemoveHook(&Instance());
    S().installed = false;
}

void RenderSystem::RegisterComponents() {
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TilemapRenderer>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<RoomWrap>();
}

void RenderSystem::SetDrawEnabled(bool enabled) { S().drawEnabled = enabled; }
bool RenderSystem::drawEnabled() { return S().drawEnabled; }
int RenderSystem::lastDrawCount() { return S().drawCount; }
void RenderSystem::RecordDraws(std::vector<DrawnQuad>* into) { S().recording = into; }

namespace {

void DrawScene(SDL_Renderer* r) {
    S().drawCount = 0;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Color bar = ToSdl(RenderSettings::BarColor());
    SDL_SetRenderDrawColor(r, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(r);

    std::vector<DrawItem> items = RenderQueue::Sorted();
    for (Camera* cam : Camera::allCameras()) DrawCamera(r, *cam, items);
    for (Canvas* canvas : RenderQueue::RootCanvases()) {
        ScreenPass pass;
        pass.renderer = r;
        DrawElement(r, canvas->gameObject(), pass);
    }
    if (DebugOverlay::visible()) DrawOverlay(r);
}

}  // namespace

void RenderSystem::DrawFrame() {
    SDL_Renderer* r = Window::sdlRenderer();
    if (!r) return;
    auto start = Clock::now();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) == 0) Screen::SetSize(w, h);
    // Pictures not rasterised yet are noted in a first pass and made together (in parallel);
    // the frame is then drawn again with all of them.
    TextureCache::BeginBatch();
    DrawScene(r);
    if (TextureCache::EndBatch()) {
        LayerCaches().clear();  // built without the missing tiles
        DrawScene(r);
    }
    FontCache::EndFrame();
    std::erase_if(LayerCaches(), [](const LayerCache& c) { return !c.owner.Get() || !c.camera.Get(); });
    // A resize re-rasterises every SVG at its new size; the old rasters go at once rather
    // than piling up while the player drags the window edge.
    if (S().seenScreenChanges != Screen::sizeChangeCount()) {
        S().seenScreenChanges = Screen::sizeChangeCount();
        TextureCache::ReleaseUnused();
    }

    auto end = Clock::now();
    double interval = S().lastDraw == Clock::time_point{} ? 0 : std::chrono::duration<double>(end - S().lastDraw).count();
    DebugOverlay::NoteFrame(interval, std::chrono::duration<double>(end - start).count());
    S().lastDraw = end;
}

void RenderSystem::Render() {
    if (!S().drawEnabled || !Window::isOpen()) return;
    DrawFrame();
    SDL_RenderPresent(Window::sdlRenderer());
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Renderer* r = Window::sdlRenderer();
    if (!r) {
        Log::Error("render: screenshot ", file.string(), " not written: no window is open");
        return false;
    }
    DrawFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    // Written as RGB: the frame is opaque whatever the back buffer keeps in its alpha channel. A
    // frame kept as 32-bit B, G, R, X bytes (the software renderer's) is read as it is, which
    // is a plain copy, and the PNG writer drops the fourth byte; any other is converted to RGB.
    Uint32 format = SDL_PIXELFORMAT_RGB24;
    if (SDL_Window* window = SDL_RenderGetWindow(r); window && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        const Uint32 native = SDL_GetWindowPixelFormat(window);
        if (native == SDL_PIXELFORMAT_ARGB8888 || native == SDL_PIXELFORMAT_RGB888) format = native;
    }
    const PngRows rows = format == SDL_PIXELFORMAT_RGB24 ? PngRows::Rgb : PngRows::Bgrx;
    int pitch = w * (rows == PngRows::Rgb ? 3 : 4);
    const unsigned char* frame = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    bool ok = true;
    // The software renderer draws into the window's own surface: written from there, the
    // frame is not copied first.
    SDL_RendererInfo info;
    if (rows == PngRows::Bgrx && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        !SDL_GetRenderTarget(r) && SDL_RenderFlush(r) == 0) {
        const SDL_Surface* shown = SDL_GetWindowSurface(SDL_RenderGetWindow(r));
        if (shown && shown->w == w && shown->h == h && shown->format->format == format && !SDL_MUSTLOCK(shown)) {
            frame = static_cast<const unsigned char*>(shown->pixels);
            pitch = shown->pitch;
        }
    }
    if (!frame) {
        // Left uninitialised: the read fills every byte.
        pixels = std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(pitch) * static_cast<size_t>(std::max(h, 1)));
        ok = SDL_RenderReadPixels(r, nullptr, format, pixels.get(), pitch) == 0;
        frame = pixels.get();
    }
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = WriteRgbPng(file, frame, w, h, pitch, why, rows);
    }
    if (!ok) Log::Error("render: screenshot ", file.string(), " not written: ", why);
    return ok;
}

Color RenderSystem::ReadPixel(int x, int y) {
    SDL_Renderer* r = Window::sdlRenderer();
    if (!r || x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height()) return Color::Clear();
    SDL_Rect rect{x, Screen::height() - 1 - y, 1, 1};
    Uint8 px[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::Clear();
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
}

}  // namespace hamroll
