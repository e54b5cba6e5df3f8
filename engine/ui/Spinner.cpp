/*
 * Advances a phase from 0 to 1 on unscaled time and draws the ring of dots from it, each smaller
 * and fainter the further it trails the lead dot.
 */
#include "engine/ui/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderJson.h"
#include "engine/ui/UIDraw.h"

namespace hamroll {

void Spinner::Update() {
    if (turnSeconds > 0) phase_ = std::fmod(phase_ + Time::unscaledDeltaTime() / turnSeconds, 1.0f);
}

void Spinner::DrawScreen(const ScreenPass& pass, const RectTransform& rt) {
    if (dots <= 0) return;
    Rect r = pass.Map(rt.ScreenRect());
    float size = std::min(r.width, r.height);
    // The radius leaves half a dot at the rim: for size 100 the dot is 24 and the radius 38, so 38
    // + 12 reaches 50.
    float dot = size * 0.24f, radius = (size - dot) / 2;
    Vector2 c = r.center();
    int lead = static_cast<int>(phase_ * dots) % dots;
    for (int i = 0; i < dots; ++i) {
        // Clockwise from the top; the dots behind the lead fade out.
        float angle = Mathf::PI / 2 - 2 * Mathf::PI * i / dots;
        // Adding `dots` keeps the remainder from going negative: with 8 dots, lead 1 and i 7 it is
        // 2, a glow of 0.75.
        int behind = (lead - i + dots) % dots;
        float glow = 1 - static_cast<float>(behind) / dots;
        float d = dot * (0.7f + 0.3f * glow);
        Rect at{c.x + radius * std::cos(angle) - d / 2, c.y + radius * std::sin(angle) - d / 2, d, d};
        Color col{color.r, color.g, color.b, color.a * (0.25f + 0.75f * glow)};
        ui::DrawSliced(pass, slot_, sprite, at, {}, 1, col);
    }
}

void Spinner::Load(JsonReader& in) {
    in.Read("sprite", sprite);
    ReadColor(in, "color", color);
    in.Read("dots", dots);
    in.Read("turnSeconds", turnSeconds);
}

}  // namespace hamroll
