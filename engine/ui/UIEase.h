#pragma once
// The toolkit's easing curves by name, t in 0..1. Kept in this one place so the toolkit can
// share the engine's easing once there is one.
#include <cmath>
#include <string>

namespace hamroll::ui {

enum class Ease { Linear, OutQuad, InQuad, InOutSine, OutBack, OutCubic };

inline float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InQuad: return t * t;
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

}  // namespace hamroll::ui
