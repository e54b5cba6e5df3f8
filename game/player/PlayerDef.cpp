/*
 * Overlays authored JSON values on the ball's default tunables. Fields are read independently, so
 * one rejected value leaves its own default in place and the others still load.
 */
#include "game/player/PlayerDef.h"

#include <string>

namespace hamroll {

namespace {
// A number within lo..hi; out of it the field is reported and keeps its default.
void ReadIn(JsonReader& in, const char* name, float& field, float lo, float hi) {
    // Reading into a copy keeps the default intact until the range test passes. Both bounds are
    // accepted: gravity 0 is stored, while gravity 5 is reported.
    float v = field;
    if (!in.Has(name) || !in.Read(name, v)) return;
    if (v < lo || v > hi) {
        in.Fail(name, "must be within " + std::to_string(lo) + " .. " + std::to_string(hi));
        return;
    }
    field = v;
}

// Missing or empty text keeps the default colour without a report; only unparsable text is
// reported.
void ReadColor(JsonReader& in, const char* name, Color& field) {
    std::string text;
    Color c;
    if (!in.Read(name, text) || text.empty()) return;
    if (!Color::FromHex(text.c_str(), c)) in.Fail(name, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    else field = c;
}

constexpr float kBig = 1e6f;
}  // namespace

void PlayerDef::Load(JsonReader& in) {
    ReadIn(in, "speed", speed, 0, kBig);
    ReadIn(in, "acceleration", acceleration, 0, kBig);
    ReadIn(in, "deceleration", deceleration, 0, kBig);
    // Up is positive, so both downward values must be zero or negative.
    ReadIn(in, "gravity", gravity, -kBig, 0);
    ReadIn(in, "maxDownwardSpeed", maxDownwardSpeed, -kBig, 0);
    ReadIn(in, "jumpValue", jumpValue, 0, kBig);
    ReadIn(in, "invincibleTime", invincibleTime, 0, kBig);
    // Zero is refused for this interval and for wrapLiftStep, whereas wrapMaxLift may be zero.
    ReadIn(in, "blinkInterval", blinkInterval, 0.001f, kBig);
    ReadIn(in, "wrapLiftStep", wrapLiftStep, 0.001f, kBig);
    ReadIn(in, "wrapMaxLift", wrapMaxLift, 0, kBig);
    ReadIn(in, "iceAcceleration", iceAcceleration, 0, kBig);
    ReadIn(in, "iceDeceleration", iceDeceleration, 0, kBig);
    ReadColor(in, "debuffColor", debuffColor);
    ReadColor(in, "boostColor", boostColor);
    ReadColor(in, "invincibleColor", invincibleColor);
}

}  // namespace hamroll
