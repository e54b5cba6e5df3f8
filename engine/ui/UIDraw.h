#pragma once
// Drawing helpers of the toolkit's own elements, in window pixels (origin bottom left).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextureSlot.h"

namespace hamroll::ui {

// Borders of a nine-slice picture, in the picture's own pixels.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// Draws `sprite` into `rect` (already mapped by the pass) cut in nine: the corners keep their
// size (`cornerScale` window pixels per picture pixel), the edges stretch along, the centre
// both ways. SVGs are rasterised so a corner is drawn pixel for pixel. With an empty border
// the picture is simply stretched.
void DrawSliced(const ScreenPass& pass, TextureSlot& slot, const std::string& sprite, const Rect& rect,
                const Border& border, float cornerScale, Color color, bool fillCenter = true);

// A flat rectangle.
void DrawRect(const ScreenPass& pass, const Rect& rect, Color color);

}  // namespace hamroll::ui
