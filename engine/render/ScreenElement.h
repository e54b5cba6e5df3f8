#pragma once
// Hooks for components that take part in drawing the screen-space layer beyond Image and
// Text (the UI toolkit's panels, group opacity, masks, focus rings).
//
// While a canvas is drawn, a ScreenPass travels down its hierarchy. At each active object the
// pass first takes the object's own transform (its scale about the element's pivot, then its
// turn about the pivot), then every enabled component that is also a ScreenElement may narrow
// it for the object and its children (EnterScreen: fade, clip, scale), then draw (DrawScreen)
// in component order with the Images and Texts. Children get the pass their parent left.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace hamroll {

class RectTransform;

// How laid-out window pixels (origin bottom left) are drawn: p -> xAxis p.x + yAxis p.y + offset.
// Scales and turns of the elements above and pop tweens compose into it. An element is drawn as
// its rectangle mapped unturned (Map: the centre mapped, the sides scaled) and then turned by
// angle() about that rectangle's centre; a shear, which a turned parent over a child scaled
// unevenly would make, is not drawn, nor is a mirroring (a negative scale).
struct ScreenTransform {
    Vector2 xAxis{1, 0}, yAxis{0, 1};
    Vector2 offset;

    bool turned() const { return xAxis.y != 0 || yAxis.x != 0; }
    Vector2 MapVector(Vector2 v) const { return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y}; }
    Vector2 MapPoint(Vector2 p) const {
        Vector2 v = MapVector(p);
        return {v.x + offset.x, v.y + offset.y};
    }
    // The laid-out point drawn at window point `q`; false when the drawing has no area.
    bool UnmapPoint(Vector2 q, Vector2& out) const {
        float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
        if (std::fabs(det) < 1e-12f) return false;
        Vector2 d{q.x - offset.x, q.y - offset.y};
        out = {(yAxis.y * d.x - yAxis.x * d.y) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
        return true;
    }
    // How much the sides of a laid-out rectangle grow along its own axes.
    Vector2 axisScale() const {
        if (!turned()) return {std::fabs(xAxis.x), std::fabs(yAxis.y)};
        return {xAxis.Magnitude(), yAxis.Magnitude()};
    }
    // One size factor for what keeps its proportions (font sizes, corners of sliced pictures).
    float scale() const {
        Vector2 s = axisScale();
        return s.x == s.y ? s.x : std::sqrt(s.x * s.y);
    }
    // The turn, degrees clockwise on screen (as SDL takes it); 0 when unturned.
    double angle() const {
        if (!turned()) return 0;
        return -std::atan2(xAxis.y, xAxis.x) * 180.0 / 3.14159265358979323846;
    }
    // A window-pixel rectangle as drawn before the turn.
    Rect Map(const Rect& r) const {
        if (!turned()) {
            Rect m{r.x * xAxis.x + offset.x, r.y * yAxis.y + offset.y, r.width * xAxis.x, r.height * yAxis.y};
            if (m.width < 0) m = {m.x + m.width, m.y, -m.width, m.height};
            if (m.height < 0) m = {m.x, m.y + m.height, m.width, -m.height};
            return m;
        }
        Vector2 c = MapPoint(r.center()), s = axisScale();
        float w = r.width * s.x, h = r.height * s.y;
        return {c.x - w / 2, c.y - h / 2, w, h};
    }
    // The upright rectangle holding a laid-out rectangle as drawn, turn and all.
    Rect Bounds(const Rect& r) const {
        if (!turned()) return Map(r);
        Vector2 corners[4] = {MapPoint({r.x, r.y}), MapPoint({r.x + r.width, r.y}), MapPoint({r.x, r.y + r.height}),
                              MapPoint({r.x + r.width, r.y + r.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vector2& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Scales the drawing of what follows about `point` (window pixels, before this mapping) by
    // `factor`.
    void ScaleAbout(Vector2 point, float factor) {
        Vector2 shift = MapVector({point.x * (1 - factor), point.y * (1 - factor)});
        offset = {offset.x + shift.x, offset.y + shift.y};
        xAxis = {xAxis.x * factor, xAxis.y * factor};
        yAxis = {yAxis.x * factor, yAxis.y * factor};
    }
    // Scales what follows by `factor` (per axis) and then turns it by `degrees` (counter-
    // clockwise), both about `point` (window pixels, before this mapping).
    void ScaleAndTurnAbout(Vector2 point, Vector2 factor, float degrees) {
        float c = 1, s = 0;
        if (degrees != 0) {
            float rad = degrees * Mathf::Deg2Rad;
            c = std::cos(rad), s = std::sin(rad);
        }
        Vector2 before = MapPoint(point);
        Vector2 x = MapVector({factor.x * c, factor.x * s}), y = MapVector({-factor.y * s, factor.y * c});
        xAxis = x, yAxis = y;
        Vector2 after = MapVector(point);
        offset = {before.x - after.x, before.y - after.y};
    }
};

struct ScreenPass : ScreenTransform {
    SDL_Renderer* renderer = nullptr;
    float alpha = 1;     // multiplies every colour's alpha
    Color tint = Color::White();  // multiplies every colour (pressed and disabled looks)
    bool clipped = false;
    Rect clip;           // window pixels, origin bottom left; only when clipped

    // A colour as this pass draws it.
    Color Apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }
    // Narrows the clip to `r` (window pixels, already mapped).
    void ClipTo(const Rect& r) {
        if (!clipped) { clip = r; clipped = true; return; }
        float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        float x1 = std::min(clip.x + clip.width, r.x + r.width), y1 = std::min(clip.y + clip.height, r.y + r.height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    // Drawing in SDL's pixels (y down) under this pass's turn: `dst` is laid out unturned and
    // turned about `centre`. Unturned they are SDL's own fill and copy. Fill uses the renderer's
    // draw colour and blend mode.
    void Fill(const SDL_FRect& dst, Vector2 centre) const;
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Vector2 centre) const;
};

class ScreenElement {
public:
    virtual ~ScreenElement() = default;
    virtual void EnterScreen(ScreenPass&, const RectTransform&) {}
    virtual void DrawScreen(const ScreenPass&, const RectTransform&) {}
};

}  // namespace hamroll
