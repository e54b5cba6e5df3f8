/*
 * Turns linear progress into eased progress and drives a callback with it over game time. Apply
 * clamps its input and picks the formula; one static table ties curves to their text names, and
 * FromName, Name and All work from it alone. Tween is a coroutine that sums frame times, passes
 * the fraction done through Apply and hands the result to the callback until the time is up.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace hamroll {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;        // the usual overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each moved to its own centre and lifted so that neighbours
// meet at 1. At t = 1.5 / 2.75 the second arc is at its lowest, 0.75; at t = 1 the last one gives
// 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    const char* name;
};
// A curve left out here is not found by name, is absent from All() and gets the name "linear".
const Named kNames[] = {
    {Ease::Linear, "linear"},     {Ease::Smooth, "smooth"},       {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},   {Ease::InOutQuad, "inOutQuad"}, {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"}, {Ease::InOutCubic, "inOutCubic"}, {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},   {Ease::InOutSine, "inOutSine"}, {Ease::InBack, "inBack"},
    {Ease::OutBack, "outBack"},   {Ease::InOutBack, "inOutBack"}, {Ease::OutBounce, "outBounce"},
    {Ease::OutElastic, "outElastic"},
};
}  // namespace

float Easing::Apply(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic:
            // The ends are returned as they are because the formula misses 1: at t = 1 it gives 1
            // + 2^-10 * 0.5, about 1.0005.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const Named& n : kNames)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

const char* Easing::Name(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "linear";
}

const std::vector<Ease>& Easing::All() {
    static const std::vector<Ease> all = [] {
        std::vector<Ease> out;
        for (const Named& n : kNames) out.push_back(n.ease);
        return out;
    }();
    return all;
}

// apply is taken by value, so the coroutine keeps its own copy while it is suspended between
// frames.
Sequence Tween(float seconds, Ease ease, std::function<void(float)> apply) {
    float elapsed = 0;
    // A little slack, so whole frames summed in floats end on the frame they should.
    while (elapsed < seconds - 1e-4f) {
        apply(Easing::Apply(ease, seconds > 0 ? elapsed / seconds : 1));
        co_await WaitFrame();
        elapsed += Time::deltaTime();
    }
    // With a duration of zero the loop is skipped and this is the only call.
    apply(1);
}

}  // namespace hamroll
