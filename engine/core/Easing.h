#pragma once
// Easing curves for tweens, squashes and animation keys: each maps progress t in 0..1 to an eased
// progress (0 at 0, 1 at 1; the back and elastic curves overshoot in between). Animation files
// name them in a track's "interpolation" ("outBack", "inOutSine", ...); sequences use Tween.
//
//   co_await Tween(0.3f, Ease::OutBack, [&](float k) { panel.SetScale(Vector3::Lerp(small, big, k)); });
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace hamroll {

enum class Ease {
    Linear,
    Smooth,  // smoothstep: 3t^2 - 2t^3
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic,
};

namespace Easing {
// The eased progress; t is clamped to 0..1 first.
float Apply(Ease ease, float t);
// By name as data files write it: "linear", "smooth", "inQuad", "outBack", "inOutSine", ...
std::optional<Ease> FromName(std::string_view name);
const char* Name(Ease ease);
// Every curve, in declaration order (for lists in error texts and tests).
const std::vector<Ease>& All();
}  // namespace Easing

// Calls apply(eased progress) once a frame for `seconds` of game time, ending with apply(1).
// Started from a sequence with co_await; it ends with its owner like any sequence.
Sequence Tween(float seconds, Ease ease, std::function<void(float)> apply);

}  // namespace hamroll
