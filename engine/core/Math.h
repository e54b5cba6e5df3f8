/*
 * Supplies the small value types and float helpers that placement and colour code works with,
 * almost all passed and returned by value. Vector2 and Vector3 convert into each other implicitly,
 * so flat and deep coordinates mix freely, with z dropped one way and set to 0 the other. A
 * Quaternion and two vectors feed Matrix4x4::TRS, and matrices multiplied parent first carry local
 * points into world space. Blending clamps its factor to 0..1, and the MoveTowards functions land
 * on the target instead of passing it.
 */
#pragma once
// Value types of the world: vectors in world units (one tile = one unit, y up, origin at the
// room's bottom-left), rotations as unit quaternions, colours as 0..1 floats.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hamroll {

namespace Mathf {
inline constexpr float PI = 3.1415927f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 57.29578f;
// NaN fails both comparisons and comes back unchanged, so clamping does not filter it out.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// The factor is clamped, so this never extrapolates: from 10 to 20, a t of 0.25 gives 12.5 and a t
// of 1.5 gives the same as 1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Returns the target itself once it is within reach, so repeated calls settle exactly and do not
// jitter around it: from 2 towards 5 in steps of 2 gives 4, then 5.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is 1 or -1 and can be used directly as a facing or a
// factor.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance grows with the larger operand but never falls below 0.000008, so values near zero
// can still match. The relative part takes over above a magnitude of 8: around 100 the allowed gap
// is about 0.0001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the other side is squared
    // too.
    float SqrMagnitude() const { return x * x + y * y; }
    // A vector no longer than 0.00001 gives the zero vector, which avoids dividing by a length
    // near zero. Callers must therefore not assume the result has length 1.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even for
        // equal points, and the division below would be by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; it lands on the z = 0
    // plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Also implicit, and it loses z: a Vector3 sent through a Vector2 returns with z = 0.
    operator Vector2() const { return {x, y}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};

struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
    // Orders by x, then y, then z, which lets cell coordinates serve as keys in ordered
    // containers.
    auto operator<=>(const Vector3Int&) const = default;
};

struct Quaternion {
    // The defaults form the identity, so a fresh Quaternion means no turn.
    float x = 0, y = 0, z = 0, w = 1;
    // Compares components exactly. A quaternion and its negation describe the same turn yet
    // compare unequal.
    bool operator==(const Quaternion&) const = default;
    static Quaternion Identity() { return {}; }
    // Rotation about the z axis (the only one a 2D game turns about), degrees counter-clockwise.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion AngleZ(float deg) { return Euler(0, 0, deg); }
    Vector3 EulerAngles() const;  // degrees, each in [0, 360)
    float AngleZDegrees() const { return EulerAngles().z; }
    // Hamilton product; order matters, with the right operand applied first, which is why world
    // rotation is written parent * local. Two 90 degree z turns, each with z = w = 0.7071, give z
    // = 1 and w = 0, a turn of 180 degrees.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 Rotate(Vector3 v) const;
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; returns false for anything else.
    static bool FromHex(const char* text, Color& out);
    // Returns a copy with the alpha replaced, not multiplied; this colour stays as it is.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Column-major 4x4 matrix as the tile layers store per-cell transforms; m[col][row].
struct Matrix4x4 {
    // Value-initialised to zeros, so a default matrix is Zero() and not the identity.
    float m[4][4]{};
    static Matrix4x4 Identity();
    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Takes row before column and swaps them for the storage: At(0, 3) reads m[3][0], the x
    // translation.
    float At(int row, int col) const { return m[col][row]; }
    float& At(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // True when the matrix is a translate-rotate-scale transform (last row 0 0 0 1, no zero axis).
    bool ValidTRS() const;
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    Vector3 LossyScale() const;
    Quaternion Rotation() const;
    Matrix4x4 InverseAffine() const;
    bool operator==(const Matrix4x4& o) const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Half-open: the left and bottom edges belong to the rectangle, the right and top edges do
    // not. A point on the border between two adjoining rectangles is thus in just one of them, and
    // an empty rectangle contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct Bounds {
    // Extents are half the size, measured from the centre: centre 5 with extent 2 spans 3 to 7.
    Vector3 center, extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2; }
};

struct BoundsInt {
    Vector3Int position, size;  // position: min corner; size: cell count per axis
    Vector3Int min() const { return position; }
    // One past the last cell on each axis: position 2 with size 3 covers cells 2, 3 and 4, and max
    // is 5.
    Vector3Int max() const { return {position.x + size.x, position.y + size.y, position.z + size.z}; }
};

}  // namespace hamroll
