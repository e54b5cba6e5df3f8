#pragma once
// A loading spinner: `dots` round dots on a circle filling the element, a bright one running
// round (one turn a second, on real time) with a fading tail.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextureSlot.h"

namespace hamroll {

class Spinner : public Component, public ScreenElement {
    HAMROLL_COMPONENT(Spinner)
public:
    std::string sprite = "Sprites/UI/Dot";
    Color color = Color::White();
    int dots = 8;
    float turnSeconds = 1;

    void Update() override;
    void DrawScreen(const ScreenPass& pass, const RectTransform& rt) override;
    // Authored values: "sprite", "color", "dots", "turnSeconds".
    void Load(JsonReader& in) override;

private:
    float phase_ = 0;
    TextureSlot slot_;
};

}  // namespace hamroll
