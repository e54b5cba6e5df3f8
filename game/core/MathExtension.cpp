/*
 * Geometry helpers in degrees, plus a clock-style text for seconds. The Lengthdir functions turn a
 * length and an angle into an offset; PointDirection goes back from two points to an angle, which
 * GetCrossDirection snaps to a quarter turn. No state is kept between calls.
 */
#include "game/core/MathExtension.h"

#include <cmath>

namespace hamroll {
namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRadToDeg = 57.29578f;

float Direction(Vector2 a, Vector2 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg; }
}  // namespace

float MathExtension::Lengthdir_x(float len, float dir) { return std::cos(dir * kPi / 180.0f) * len; }
float MathExtension::Lengthdir_y(float len, float dir) { return std::sin(dir * kPi / 180.0f) * len; }

Vector2 MathExtension::Lengthdir_xy(float len, float dir) { return {Lengthdir_x(len, dir), Lengthdir_y(len, dir)}; }

Vector2 MathExtension::LengthdirRelative_xy(Vector2 origin, float len, float dir) {
    return origin + Lengthdir_xy(len, dir);
}

float MathExtension::PointDirection(Vector2 pos1, Vector2 pos2, bool minusvalue) {
    float a = Direction(pos1, pos2);
    // atan2 yields -180 to 180; with minusvalue set, negative angles are moved up a full turn, so
    // straight down is 270 instead of -90.
    return minusvalue && a < 0 ? a + 360.0f : a;
}

float MathExtension::GetCrossDirection(Vector2 pos1, Vector2 pos2, bool minusvalue) {
    float a = PointDirection(pos1, pos2, minusvalue);
    // Each band includes its lower edge: 45 gives 90, and 315 wraps round to 0.
    if (a >= 315.0f || a < 45.0f) return 0.0f;
    if (a < 135.0f) return 90.0f;
    if (a < 225.0f) return 180.0f;
    return 270.0f;
}

Vector2 MathExtension::GetParabolicPath(Vector2 StartPos, Vector2 EndPos, float MaxTime, float MaxHeight,
                                        float CurrentTime) {
    float t = CurrentTime;
    // MaxHeight is a y coordinate, not a height above the start. With no rise left the path is a
    // straight line, and without a positive MaxTime it is already at its end.
    float h = MaxHeight - StartPos.y;
    if (!(MaxTime > 0.0f) || !(h > 0.0f)) {
        if (!(MaxTime > 0.0f)) return EndPos;
        return StartPos + (EndPos - StartPos) * (t / MaxTime);
    }
    // These make the rise to the peak last MaxTime; T is the whole flight. From (0,0) to (4,0)
    // with MaxTime 1 and MaxHeight 2, g is 4, v is 4 and T is 2, so time 1 gives (2,2).
    float g = 2.0f * h / (MaxTime * MaxTime);
    float v = std::sqrt(2.0f * g * h);
    float radicand = 4.0f * v * v - 8.0f * g * (EndPos.y - StartPos.y);
    // An end above the peak makes the radicand negative; using 0 keeps NaN out of the path.
    float T = (std::sqrt(radicand > 0.0f ? radicand : 0.0f) + 2.0f * v) / (2.0f * g);
    return {StartPos.x - (StartPos.x - EndPos.x) / T * t, StartPos.y + v * t - 0.5f * g * t * t};
}

float MathExtension::UnsignedAngle(Vector2 a, Vector2 b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the ratio slightly past 1, where acos returns NaN.
    const float c = Mathf::Clamp(Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

std::string MathExtension::SecondsToMinute(int second) {
    int m = second / 60;
    int s = second % 60;
    // Below 600 seconds the minutes have one digit and get a leading zero: 75 gives "01:15", 600
    // gives "10:00".
    return std::string(second < 600 ? "0" : "") + std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace hamroll
