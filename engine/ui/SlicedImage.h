#pragma once
// A picture cut in nine for panels and buttons: rounded corners keep their size however the
// rectangle grows. `border` is in the picture's own pixels; `cornerScale` says how many
// interface units one of them spans (so one panel picture serves big and small panels).
// With no sprite it draws a flat rectangle of its colour.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextureSlot.h"
#include "engine/ui/UIDraw.h"

namespace hamroll {

class SlicedImage : public Component, public ScreenElement {
    HAMROLL_COMPONENT(SlicedImage)
public:
    std::string sprite;
    Color color = Color::White();
    ui::Border border;
    float cornerScale = 1;
    bool fillCenter = true;
    bool raycastTarget = true;
    // Drawn this many interface units outside the rectangle on every side (shadows, rings).
    float outset = 0;

    void DrawScreen(const ScreenPass& pass, const RectTransform& rt) override;
    // Authored values: "sprite", "color", "border" {left,bottom,right,top} or one number,
    // "cornerScale", "fillCenter", "raycastTarget", "outset".
    void Load(JsonReader& in) override;

private:
    TextureSlot slot_;
};

}  // namespace hamroll
