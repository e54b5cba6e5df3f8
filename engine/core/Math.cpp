/*
 * Rotations, colour parsing and 4x4 affine transforms. Matrices act on column vectors: the
 * translation sits in column 3, and the first three columns hold the rotated axes, each multiplied
 * by its scale. TRS builds that layout, and LossyScale, Rotation and InverseAffine take it apart
 * again, so a change to the layout must be made in all of them. The quaternion formulas expect
 * unit length.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hamroll {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z, then x, then y, as 3D engines conventionally compose Euler angles.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first. EulerAngles() is derived for this order, so the two must
    // change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the y*x*z order.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ax = std::asin(sinx);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Brings an angle into 0..360, so -90 becomes 270. Values within 0.0005 below 360 snap to 0,
    // so a tiny negative rounding error does not read as a full turn.
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); if (deg < 0) deg += 360.0f; return deg >= 359.9995f ? 0.0f : deg; };
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
}

// Computes v + 2w(u x v) + 2u x (u x v), which avoids building a matrix. For 90 degrees about z
// and v = (1, 0, 0) the terms are (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
Vector3 Quaternion::Rotate(Vector3 v) const {
    Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        unsigned long x = std::strtoul(buf, &end, 16);
        // strtoul stops at the first character it cannot use, so a pair such as "1G" is refused.
        // out is written only after the loop and keeps its value on failure.
        if (*end != 0) return false;
        v[i] = static_cast<unsigned>(x);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

// Scales first, then rotates, then moves: each scale factor multiplies a whole column of the
// rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float rot[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                       {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                       {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    float sc[3] = {s.x, s.y, s.z};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.At(row, col) = rot[row][col] * sc[col];
    r.At(0, 3) = t.x; r.At(1, 3) = t.y; r.At(2, 3) = t.z; r.At(3, 3) = 1;
    return r;
}

// In a * b, b is applied to a point first, so a parent's matrix goes on the left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out column 3, so directions and offsets are not moved by the translation.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Column lengths carry no sign: a scale of -2 comes back as 2.
Vector3 Matrix4x4::LossyScale() const {
    auto len = [&](int col) { return std::sqrt(At(0, col) * At(0, col) + At(1, col) * At(1, col) + At(2, col) * At(2, col)); };
    return {len(0), len(1), len(2)};
}

// False for a flattened axis too, such as a z scale of 0.
bool Matrix4x4::ValidTRS() const {
    if (At(3, 0) != 0 || At(3, 1) != 0 || At(3, 2) != 0 || At(3, 3) != 1) return false;
    Vector3 s = LossyScale();
    return s.x > 1e-6f && s.y > 1e-6f && s.z > 1e-6f;
}

Quaternion Matrix4x4::Rotation() const {
    Vector3 s = LossyScale();
    // Without a length for each axis the columns cannot be normalised, so the default quaternion
    // is returned.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) return {};
    float r[3][3];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[row][col] = At(row, col) / (col == 0 ? s.x : col == 1 ? s.y : s.z);
    Quaternion q;
    // Each branch first solves for a component that is large enough, so k stays at about 2 or more
    // and the divisions hold up. A half turn about x has the diagonal 1, -1, -1 and trace -1; the
    // second branch gets k = 4 and x = 1.
    float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        float k = std::sqrt(trace + 1.0f) * 2;
        q = {(r[2][1] - r[1][2]) / k, (r[0][2] - r[2][0]) / k, (r[1][0] - r[0][1]) / k, 0.25f * k};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        float k = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {0.25f * k, (r[0][1] + r[1][0]) / k, (r[0][2] + r[2][0]) / k, (r[2][1] - r[1][2]) / k};
    } else if (r[1][1] > r[2][2]) {
        float k = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / k, 0.25f * k, (r[1][2] + r[2][1]) / k, (r[0][2] - r[2][0]) / k};
    } else {
        float k = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / k, (r[1][2] + r[2][1]) / k, 0.25f * k, (r[1][0] - r[0][1]) / k};
    }
    return q;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the upper 3x3 by cofactors, then the translation. Placed map objects carry a
    // z scale of 0; their z axis is flat, so it is inverted as a unit axis, keeping the x-y
    // plane (all a 2D game uses) exact instead of falling back to identity.
    float a = At(0, 0), b = At(0, 1), c = At(0, 2), d = At(1, 0), e = At(1, 1), f = At(1, 2), g = At(2, 0),
          h = At(2, 1), i = At(2, 2);
    if (std::fabs(c) + std::fabs(f) + std::fabs(i) < 1e-12f) { c = 0; f = 0; i = 1; }
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r = Identity();
    // A matrix that is still singular, such as one with an x scale of 0, yields identity.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.At(0, 0) = (e * i - f * h) * inv; r.At(0, 1) = (c * h - b * i) * inv; r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = (f * g - d * i) * inv; r.At(1, 1) = (a * i - c * g) * inv; r.At(1, 2) = (c * d - a * f) * inv;
    r.At(2, 0) = (d * h - e * g) * inv; r.At(2, 1) = (b * g - a * h) * inv; r.At(2, 2) = (a * e - b * d) * inv;
    // The inverse must undo the move after unscaling. With scale 2 and x translation 6 the new
    // translation is -(6 * 0.5) = -3, so 8 maps back to 8 * 0.5 - 3 = 1.
    Vector3 t = r.MultiplyVector(GetPosition());
    r.At(0, 3) = -t.x; r.At(1, 3) = -t.y; r.At(2, 3) = -t.z;
    return r;
}

// Compares bits without tolerance: 0 and -0 count as different.
bool Matrix4x4::operator==(const Matrix4x4& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }

}  // namespace hamroll
