/*
 * Draws a pass's rectangles and pictures, with SDL's plain calls when angle() is 0 and turned
 * about `centre` otherwise.
 */
#include "engine/render/ScreenElement.h"

#include <SDL.h>

namespace hamroll {

void ScreenPass::Fill(const SDL_FRect& dst, Vector2 centre) const {
    if (!renderer) return;
    const double degrees = angle();
    if (degrees == 0) {
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    // A turned rectangle is two triangles of the draw colour.
    SDL_Color c;
    // SDL_RenderGeometry ignores the draw colour, so it is read here and put in each vertex.
    SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // With y down, positive degrees turn clockwise, as in Copy: at 90, a corner 10 right of the
    // centre lands 10 below it.
    auto turn = [&](float x, float y) {
        float dx = x - centre.x, dy = y - centre.y;
        return SDL_FPoint{centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
    };
    SDL_Vertex v[4] = {{turn(dst.x, dst.y), c, {0, 0}}, {turn(dst.x + dst.w, dst.y), c, {0, 0}},
                       {turn(dst.x + dst.w, dst.y + dst.h), c, {0, 0}}, {turn(dst.x, dst.y + dst.h), c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

void ScreenPass::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Vector2 centre) const {
    if (!renderer || !texture) return;
    const double degrees = angle();
    if (degrees == 0) {
        SDL_RenderCopyF(renderer, texture, src, &dst);
        return;
    }
    // SDL wants the turning point relative to dst's corner: centre.x 130 with dst.x 100 gives 30.
    SDL_FPoint about{centre.x - dst.x, centre.y - dst.y};
    SDL_RenderCopyExF(renderer, texture, src, &dst, degrees, &about, SDL_FLIP_NONE);
}

}  // namespace hamroll
