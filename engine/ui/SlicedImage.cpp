/*
 * Draws a panel picture for its element: the rectangle is widened by `outset`, mapped by the pass
 * and handed to the drawing helpers, flat without a sprite and cut in nine with one. Lengths in
 * interface units are turned into window pixels by the canvas scale, or by 1 without a canvas.
 */
#include "engine/ui/SlicedImage.h"

#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderJson.h"

namespace hamroll {

void SlicedImage::DrawScreen(const ScreenPass& pass, const RectTransform& rt) {
    Canvas* canvas = rt.canvas();
    float units = canvas ? canvas->scaleFactor() : 1.0f;
    Rect r = rt.ScreenRect();
    float grow = outset * units;
    r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    if (sprite.empty()) ui::DrawRect(pass, pass.Map(r), color);
    else ui::DrawSliced(pass, slot_, sprite, pass.Map(r), border, cornerScale * units * pass.scale(), color, fillCenter);
}

void SlicedImage::Load(JsonReader& in) {
    in.Read("sprite", sprite);
    ReadColor(in, "color", color);
    if (const Json* b = in.Get("border")) {
        // One number stands for all four edges: 12 gives 12 on each side.
        if (b->is_number()) {
            float all = b->get<float>();
            border = {all, all, all, all};
        } else {
            JsonReader edges = in.Child("border");
            edges.Read("left", border.left);
            edges.Read("bottom", border.bottom);
            edges.Read("right", border.right);
            edges.Read("top", border.top);
        }
    }
    in.Read("cornerScale", cornerScale);
    in.Read("fillCenter", fillCenter);
    in.Read("raycastTarget", raycastTarget);
    in.Read("outset", outset);
}

}  // namespace hamroll
