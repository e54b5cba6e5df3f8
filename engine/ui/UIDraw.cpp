/*
 * Draws flat and nine-sliced rectangles through SDL for a screen pass. Both helpers apply the
 * pass's look to the colour, leave early when nothing would show, flip the rectangle to SDL's axes
 * and let the pass draw about the rectangle's centre. DrawSliced also fetches a texture for the
 * wanted size through the caller's slot, then works out four cuts per axis in the texture and in
 * the window and copies the pieces between them.
 */
#include "engine/ui/UIDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace hamroll::ui {

namespace {
// Clamped before scaling, as a colour above 1 would not fit in 8 bits: 1.2 gives 255 and not 50.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }

// SDL counts y down from the top, so a rectangle at y 100 and 50 high in a window of 1080 starts
// at 930.
SDL_FRect ToSdl(const Rect& r) { return {r.x, Screen::height() - r.y - r.height, r.width, r.height}; }
}  // namespace

void DrawRect(const ScreenPass& pass, const Rect& rect, Color color) {
    Color c = pass.Apply(color);
    if (!pass.renderer || c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_SetRenderDrawBlendMode(pass.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(pass.renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_FRect dst = ToSdl(rect);
    pass.Fill(dst, {dst.x + dst.w / 2, dst.y + dst.h / 2});
}

void DrawSliced(const ScreenPass& pass, TextureSlot& slot, const std::string& sprite, const Rect& rect,
                const Border& border, float cornerScale, Color color, bool fillCenter) {
    Color c = pass.Apply(color);
    if (!pass.renderer || sprite.empty() || c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    Vector2 native = TextureCache::NativeSize(sprite);
    if (native.x <= 0 || native.y <= 0) return;
    // Corners pixel for pixel: raster the picture at cornerScale of its own size (but never
    // smaller than a plain stretch would need when there are no borders).
    float scale = border.empty() ? std::max(rect.width / native.x, rect.height / native.y) : cornerScale;
    TextureRef tex = slot.Resolve(sprite, native.x * scale, native.y * scale);
    if (!tex || !tex->sdl) return;
    // These settings stay on the texture, so they are set before each draw.
    SDL_SetTextureColorMod(tex->sdl, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex->sdl, Channel(c.a));
    SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);
    if (border.empty()) {
        SDL_FRect dst = ToSdl(rect);
        pass.Copy(tex->sdl, nullptr, dst, {dst.x + dst.w / 2, dst.y + dst.h / 2});
        return;
    }
    // Source cuts in raster pixels, destination cuts in window pixels (corners shrink together
    // when the rectangle is smaller than two of them).
    const float rx = tex->width / native.x, ry = tex->height / native.y;
    // With a 64 pixel picture rastered at 128 and borders of 16, the cuts are 0, 32, 96 and 128.
    float sx[4] = {0, border.left * rx, tex->width - border.right * rx, static_cast<float>(tex->width)};
    // The top border comes first, as rows run downwards in the texture.
    float sy[4] = {0, border.top * ry, tex->height - border.bottom * ry, static_cast<float>(tex->height)};
    float left = border.left * scale, right = border.right * scale;
    float top = border.top * scale, bottom = border.bottom * scale;
    // Borders of 40 in a width of 30 shrink by 0.75; the small floor avoids a division by zero
    // when only the other axis has borders.
    float fitX = std::min(1.0f, rect.width / std::max(1e-3f, left + right));
    float fitY = std::min(1.0f, rect.height / std::max(1e-3f, top + bottom));
    SDL_FRect box = ToSdl(rect);
    const Vector2 centre{box.x + box.w / 2, box.y + box.h / 2};  // the pieces turn together about it
    float dx[4] = {box.x, box.x + left * fitX, box.x + box.w - right * fitX, box.x + box.w};
    float dy[4] = {box.y, box.y + top * fitY, box.y + box.h - bottom * fitY, box.y + box.h};
    // Whole pixels, so neighbouring pieces meet without a seam.
    for (float& v : dx) v = std::round(v);
    for (float& v : dy) v = std::round(v);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                         static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                         static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A side with no border gives a piece of zero size, skipped here.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            pass.Copy(tex->sdl, &src, dst, centre);
        }
}

}  // namespace hamroll::ui
