#pragma once
// Small math used by bullets, bosses and thrown objects. Angles are in degrees, 0 along +x and
// counter-clockwise; all arithmetic is single precision.
#include <string>

#include "engine/core/Math.h"

namespace hamroll {

class MathExtension {
public:
    static float Lengthdir_x(float len, float dir);
    static float Lengthdir_y(float len, float dir);
    static Vector2 Lengthdir_xy(float len, float dir);
    static Vector2 LengthdirRelative_xy(Vector2 origin, float len, float dir);

    // Direction from pos1 to pos2: -180..180, or 0..360 with minusvalue.
    static float PointDirection(Vector2 pos1, Vector2 pos2, bool minusvalue);
    // That direction snapped to 0, 90, 180 or 270 (quadrants centred on the axes).
    static float GetCrossDirection(Vector2 pos1, Vector2 pos2, bool minusvalue);

    // The point at CurrentTime of a throw from StartPos that peaks at height MaxHeight after
    // MaxTime seconds and comes down at the height of EndPos, where it reaches EndPos.x.
    // A throw that cannot peak (MaxHeight not above the start, MaxTime not positive) moves in
    // a straight line instead, reaching EndPos at MaxTime; a target above the peak is reached
    // at the peak.
    static Vector2 GetParabolicPath(Vector2 StartPos, Vector2 EndPos, float MaxTime, float MaxHeight,
                                    float CurrentTime);

    // Unsigned angle in degrees between two vectors from the origin; 0 when the product of their
    // lengths is below 1e-15 (the ground tests of the ball and of monsters use it).
    static float UnsignedAngle(Vector2 a, Vector2 b);

    // Whole seconds as "mm:ss" (5999 is 99:59).
    static std::string SecondsToMinute(int second);
};

}  // namespace hamroll
