#pragma once
// Hooks for components that take part in drawing the screen-space layer beyond Image and
// Text (the UI toolkit's panels, group opacity, masks, focus rings).
//
// While a canvas is drawn, a ScreenPass travels down its hierarchy. At each active object,
// every enabled component that is also a ScreenElement may first narrow the pass for the
// object and its children (EnterScreen: fade, clip, scale), then draw (DrawScreen) in
// component order with the Images and Texts. Children get the pass their parent left.
#include <algorithm>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace hamroll {

class RectTransform;

struct ScreenPass {
    SDL_Renderer* renderer = nullptr;
    float alpha = 1;     // multiplies every colour's alpha
    Color tint = Color::White();  // multiplies every colour (pressed and disabled looks)
    bool clipped = false;
    Rect clip;           // window pixels, origin bottom left; only when clipped
    float scale = 1;     // drawn size, for pop and open tweens: p -> p * scale + offset
    Vector2 offset;

    // A window-pixel rectangle as this pass draws it.
    Rect Map(const Rect& r) const {
        return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale};
    }
    // Scales the drawing of what follows about `point` (window pixels, before this pass's own
    // mapping) by `factor`.
    void ScaleAbout(Vector2 point, float factor) {
        offset = {offset.x + point.x * (1 - factor) * scale, offset.y + point.y * (1 - factor) * scale};
        scale *= factor;
    }
    // A colour as this pass draws it.
    Color Apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }
    // Narrows the clip to `r` (window pixels, already mapped).
    void ClipTo(const Rect& r) {
        if (!clipped) { clip = r; clipped = true; return; }
        float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        float x1 = std::min(clip.x + clip.width, r.x + r.width), y1 = std::min(clip.y + clip.height, r.y + r.height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

class ScreenElement {
public:
    virtual ~ScreenElement() = default;
    virtual void EnterScreen(ScreenPass&, const RectTransform&) {}
    virtual void DrawScreen(const ScreenPass&, const RectTransform&) {}
};

}  // namespace hamroll
