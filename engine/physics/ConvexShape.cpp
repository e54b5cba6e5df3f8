#include "engine/physics/ConvexShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <box2d/b2_distance.h>

namespace hamroll {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Outward normal of edge i of a counter-clockwise polygon.
Vector2 EdgeNormal(const ConvexShape& s, int i) {
    Vector2 e = s.vertices[(i + 1) % s.count] - s.vertices[i];
    return Vector2{e.y, -e.x}.Normalized();
}

struct CoreResult {
    float distance;  // between the cores; <= 0 when they overlap
    Vector2 pointA, pointB, normal;
};

// Deepest penetration of `incident` through face i of `ref`: the separation along the face's
// normal and the incident point taken at the middle of where the deepest feature and the face
// overlap (so a box sinking into long ground reports the point under the box).
struct FaceResult {
    float separation;
    Vector2 onIncident;
    Vector2 normal;
};
// How far the nearest point of `incident` lies outside face i of `ref` (negative: inside).
float FaceSeparation(const ConvexShape& ref, int i, const ConvexShape& incident, Vector2 n) {
    const Vector2 r0 = ref.vertices[i];
    float s = std::numeric_limits<float>::max();
    for (int j = 0; j < incident.count; ++j) s = std::min(s, Vector2::Dot(n, incident.vertices[j] - r0));
    return s;
}

FaceResult FacePenetration(const ConvexShape& ref, int i, const ConvexShape& incident) {
    const Vector2 r0 = ref.vertices[i], r1 = ref.vertices[(i + 1) % ref.count];
    const Vector2 n = EdgeNormal(ref, i);
    const float s = FaceSeparation(ref, i, incident, n);
    const float len = (r1 - r0).Magnitude();
    const Vector2 t = len > 0 ? (r1 - r0) / len : Vector2{-n.y, n.x};
    float lo = std::numeric_limits<float>::max(), hi = -std::numeric_limits<float>::max();
    for (int j = 0; j < incident.count; ++j) {
        if (Vector2::Dot(n, incident.vertices[j] - r0) > s + 1e-5f) continue;
        const float u = Vector2::Dot(t, incident.vertices[j] - r0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    const float a = std::max(lo, 0.0f), b = std::min(hi, len);
    const float u = a <= b ? (a + b) / 2 : (lo + hi) / 2;
    return {s, r0 + t * u + n * s, n};
}

// The face of either polygon (count >= 3) that the other lies least deep behind, the first
// among equals: the separating axis Penetration reports. face < 0 when there is none.
struct DeepestFace {
    float separation = -std::numeric_limits<float>::max();
    int face = -1;
    bool onA = true;
};
DeepestFace FindDeepestFace(const ConvexShape& a, const ConvexShape& b) {
    DeepestFace d;
    for (int i = 0; a.count >= 3 && i < a.count; ++i)
        if (const float s = FaceSeparation(a, i, b, EdgeNormal(a, i)); s > d.separation) d = {s, i, true};
    for (int i = 0; b.count >= 3 && i < b.count; ++i)
        if (const float s = FaceSeparation(b, i, a, EdgeNormal(b, i)); s > d.separation) d = {s, i, false};
    return d;
}

// Depth of overlap of two overlapping cores by separating axes; pointB - pointA == normal * distance.
CoreResult Penetration(const ConvexShape& a, const ConvexShape& b) {
    CoreResult best{-std::numeric_limits<float>::max(), a.vertices[0], a.vertices[0], {0, 1}};
    if (a.count < 3 && b.count < 3) {  // two points on top of each other
        best.distance = 0;
        best.pointB = b.vertices[0];
        return best;
    }
    const DeepestFace d = FindDeepestFace(a, b);
    if (d.face < 0) return best;
    if (d.onA) {
        const FaceResult f = FacePenetration(a, d.face, b);
        return {f.separation, f.onIncident - f.normal * f.separation, f.onIncident, f.normal};
    }
    const FaceResult f = FacePenetration(b, d.face, a);
    return {f.separation, f.onIncident, f.onIncident - f.normal * f.separation, -f.normal};
}

void ToProxy(const ConvexShape& s, b2Vec2* buffer, b2DistanceProxy& proxy) {
    for (int i = 0; i < s.count; ++i) buffer[i].Set(s.vertices[i].x, s.vertices[i].y);
    proxy.m_vertices = buffer;
    proxy.m_count = s.count;
    proxy.m_radius = 0;
}

// Box2D's distance search between the cores (radii left out).
b2DistanceOutput CoreDistance(const ConvexShape& a, const ConvexShape& b) {
    b2Vec2 va[ConvexShape::kMaxVertices], vb[ConvexShape::kMaxVertices];
    b2DistanceInput input;
    ToProxy(a, va, input.proxyA);
    ToProxy(b, vb, input.proxyB);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    return out;
}

// Below this the search counts the cores as touching and Penetration measures them.
constexpr float kCoresApart = 10 * b2_epsilon;

// Separation of two shapes without radius, one of them a polygon, is either the gap the
// distance search finds (positive) or the depth of the deepest face; the face depth is cheap.
bool MeasuredByFaceDepth(const ConvexShape& a, const ConvexShape& b) {
    return a.radius == 0 && b.radius == 0 && (a.count >= 3 || b.count >= 3);
}

CoreResult CoreSeparation(const ConvexShape& a, const ConvexShape& b) {
    const b2DistanceOutput out = CoreDistance(a, b);
    if (out.distance > kCoresApart) {
        Vector2 pa{out.pointA.x, out.pointA.y}, pb{out.pointB.x, out.pointB.y};
        return {out.distance, pa, pb, (pb - pa) / out.distance};
    }
    return Penetration(a, b);
}

// First t >= 0 where origin + t*dir enters the circle (c, r); -1 when it never does.
float RayCircle(Vector2 dir, Vector2 c, float r) {
    float a = Vector2::Dot(dir, dir);
    if (a <= 0) return -1;
    float b = -2 * Vector2::Dot(dir, c);
    float cc = Vector2::Dot(c, c) - r * r;
    float disc = b * b - 4 * a * cc;
    if (disc < 0) return -1;
    float t = (-b - std::sqrt(disc)) / (2 * a);
    return t >= 0 ? t : (cc <= 0 ? 0.0f : -1.0f);
}

}  // namespace

ConvexShape ConvexShape::Box(Vector2 center, Vector2 size, float angleDeg) {
    ConvexShape s;
    s.count = 4;
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    const float c = std::cos(angleDeg * Mathf::Deg2Rad), sn = std::sin(angleDeg * Mathf::Deg2Rad);
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i)
        s.vertices[i] = center + Vector2{corners[i].x * c - corners[i].y * sn, corners[i].x * sn + corners[i].y * c};
    return s;
}

ConvexShape ConvexShape::Circle(Vector2 center, float r) {
    ConvexShape s;
    s.count = 1;
    s.vertices[0] = center;
    s.radius = std::max(0.0f, r);
    return s;
}

ConvexShape ConvexShape::Hull(const Vector2* points, int n, float r) {
    // Up to a cast's worth of points (every vertex of one shape against every one of another)
    // is sorted and chained on the stack.
    constexpr int kOnStack = kMaxVertices * kMaxVertices;
    std::array<Vector2, kOnStack> pStack;
    std::array<Vector2, 2 * kOnStack> hStack;
    std::vector<Vector2> pHeap, hHeap;
    n = std::max(n, 0);
    if (n > kOnStack) {
        pHeap.resize(n);
        hHeap.resize(2 * static_cast<size_t>(n));
    }
    Vector2* const p = n > kOnStack ? pHeap.data() : pStack.data();
    Vector2* const h = n > kOnStack ? hHeap.data() : hStack.data();
    std::copy(points, points + n, p);
    std::sort(p, p + n, [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const size_t size = static_cast<size_t>(std::unique(p, p + n) - p);
    ConvexShape s;
    s.radius = r;
    if (size < 3) {
        s.count = static_cast<int>(size);
        for (size_t i = 0; i < size; ++i) s.vertices[i] = p[i];
        return s;
    }
    // Monotone chain; collinear points are dropped.
    size_t k = 0;
    for (size_t i = 0; i < size; ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = size - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    s.count = std::min<int>(static_cast<int>(k) - 1, kMaxVertices);
    for (int i = 0; i < s.count; ++i) s.vertices[i] = h[i];
    return s;
}

ConvexShape ConvexShape::Transformed(const Matrix4x4& m) const {
    ConvexShape s = *this;
    for (int i = 0; i < count; ++i) s.vertices[i] = m.MultiplyPoint(vertices[i]);
    const float sx = std::hypot(m.At(0, 0), m.At(1, 0)), sy = std::hypot(m.At(0, 1), m.At(1, 1));
    s.radius = radius * std::max(sx, sy);
    const float det = m.At(0, 0) * m.At(1, 1) - m.At(0, 1) * m.At(1, 0);
    if (det < 0 && count >= 3) std::reverse(s.vertices.begin(), s.vertices.begin() + count);
    return s;
}

ConvexShape ConvexShape::Translated(Vector2 d) const {
    ConvexShape s = *this;
    for (int i = 0; i < count; ++i) s.vertices[i] += d;
    return s;
}

Rect ConvexShape::Bounds() const {
    if (count == 0) return {};
    Vector2 lo = vertices[0], hi = vertices[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, vertices[i].x), std::min(lo.y, vertices[i].y)};
        hi = {std::max(hi.x, vertices[i].x), std::max(hi.y, vertices[i].y)};
    }
    return {lo.x - radius, lo.y - radius, hi.x - lo.x + 2 * radius, hi.y - lo.y + 2 * radius};
}

Vector2 ConvexShape::Centroid() const {
    Vector2 sum;
    for (int i = 0; i < count; ++i) sum += vertices[i];
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

bool ConvexShape::Contains(Vector2 p) const { return ShapeMath::Overlaps(Point(p), *this); }

namespace ShapeMath {

bool BoundsOverlap(const Rect& a, const Rect& b, float margin) {
    return a.xMin() <= b.xMax() + margin && b.xMin() <= a.xMax() + margin && a.yMin() <= b.yMax() + margin &&
           b.yMin() <= a.yMax() + margin;
}

ShapeSeparation Separation(const ConvexShape& a, const ConvexShape& b) {
    if (a.count == 0 || b.count == 0) return {std::numeric_limits<float>::max(), {}, {}, {0, 1}};
    CoreResult core = CoreSeparation(a, b);
    ShapeSeparation out;
    out.normal = core.normal;
    out.distance = core.distance - a.radius - b.radius;
    out.pointA = core.pointA + core.normal * a.radius;
    out.pointB = core.pointB - core.normal * b.radius;
    return out;
}

bool Overlaps(const ConvexShape& a, const ConvexShape& b) { return Overlaps(a, a.Bounds(), b, b.Bounds()); }

bool Overlaps(const ConvexShape& a, const Rect& aBounds, const ConvexShape& b, const Rect& bBounds) {
    if (!BoundsOverlap(aBounds, bBounds)) return false;
    // The face depth settles most pairs, the distance search the rest.
    if (MeasuredByFaceDepth(a, b))
        return FindDeepestFace(a, b).separation < -kOverlapTolerance && !(CoreDistance(a, b).distance > kCoresApart);
    return Separation(a, b).distance < -kOverlapTolerance;
}

std::optional<ShapeCastHit> Cast(const ConvexShape& a, Vector2 translation, const ConvexShape& b) {
    if (a.count == 0 || b.count == 0) return std::nullopt;
    const Vector2 dir = translation.Normalized();
    // Whether a starts inside b; a face depth short of the tolerance says not without measuring.
    const bool maybeInside = !MeasuredByFaceDepth(a, b) || FindDeepestFace(a, b).separation < -kOverlapTolerance;
    if (const ShapeSeparation start = maybeInside ? Separation(a, b) : ShapeSeparation{};
        maybeInside && start.distance < -kOverlapTolerance) {
        ShapeCastHit hit;
        hit.startedInside = true;
        // A ray reports where it starts; a shape the point of b it overlaps most.
        hit.point = a.count == 1 && a.radius == 0 ? a.vertices[0] : start.pointB;
        hit.normal = translation.SqrMagnitude() > 0 ? -dir : -start.normal;
        return hit;
    }
    if (translation.SqrMagnitude() <= 0) return std::nullopt;

    // The moving shape touches b where its offset enters the Minkowski difference b - a.
    Vector2 sums[ConvexShape::kMaxVertices * ConvexShape::kMaxVertices];
    int n = 0;
    for (int i = 0; i < b.count; ++i)
        for (int j = 0; j < a.count; ++j) sums[n++] = b.vertices[i] - a.vertices[j];
    ConvexShape m = ConvexShape::Hull(sums, n, a.radius + b.radius);

    float bestT = std::numeric_limits<float>::max();
    Vector2 bestNormal;
    auto consider = [&](float t, Vector2 normal) {
        if (t >= 0 && t <= 1 && t < bestT) { bestT = t; bestNormal = normal; }
    };
    if (m.count >= 3) {
        if (m.radius <= 0) {
            float lower = 0, upper = 1;
            int index = -1;
            bool miss = false;
            for (int i = 0; i < m.count && !miss; ++i) {
                Vector2 nrm = EdgeNormal(m, i);
                float num = Vector2::Dot(nrm, m.vertices[i]);
                float den = Vector2::Dot(nrm, translation);
                if (den == 0) {
                    if (num < 0) miss = true;
                } else if (den < 0 && num <= lower * den) {
                    lower = num / den;
                    index = i;
                } else if (den > 0 && num < upper * den) {
                    upper = num / den;
                }
                if (upper < lower) miss = true;
            }
            if (!miss && index >= 0) consider(lower, EdgeNormal(m, index));
        } else {
            for (int i = 0; i < m.count; ++i) {
                Vector2 nrm = EdgeNormal(m, i);
                Vector2 p0 = m.vertices[i] + nrm * m.radius, p1 = m.vertices[(i + 1) % m.count] + nrm * m.radius;
                float den = Vector2::Dot(nrm, translation);
                if (den < 0) {
                    float t = Vector2::Dot(nrm, p0) / den;
                    Vector2 at = translation * t, e = p1 - p0;
                    float s = Vector2::Dot(at - p0, e) / std::max(e.SqrMagnitude(), 1e-12f);
                    if (s >= 0 && s <= 1) consider(t, nrm);
                }
            }
            for (int i = 0; i < m.count; ++i) {
                float t = RayCircle(translation, m.vertices[i], m.radius);
                if (t >= 0) consider(t, (translation * t - m.vertices[i]).Normalized());
            }
        }
    } else if (m.count >= 1 && m.radius > 0) {
        // Round against round (or a point against a circle); two-vertex sets only come from
        // degenerate input and are treated by their first vertex.
        float t = RayCircle(translation, m.vertices[0], m.radius);
        if (t >= 0) consider(t, (translation * t - m.vertices[0]).Normalized());
    }
    if (bestT > 1) return std::nullopt;
    ShapeCastHit hit;
    hit.fraction = bestT;
    hit.normal = bestNormal;
    hit.point = Separation(a.Translated(translation * bestT), b).pointB;
    return hit;
}

}  // namespace ShapeMath
std::optional<Vector2> ShapeMath::DeepestPushOut(const ConvexShape& a, const std::vector<ConvexShape>& others) {
    std::optional<ShapeSeparation> deepest;
    for (const ConvexShape& shape : others) {
        ShapeSeparation s = Separation(a, shape);
        if (s.distance < -kOverlapTolerance && (!deepest || s.distance < deepest->distance)) deepest = s;
    }
    if (!deepest) return std::nullopt;
    return deepest->pointB - deepest->pointA;
}

}  // namespace hamroll
