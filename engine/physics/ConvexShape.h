#pragma once
// The geometry the physics queries work on: a convex polygon (up to 8 vertices, counter-
// clockwise) or a single point, grown by a radius. A box is 4 vertices with radius 0, a circle
// one vertex with its radius, a ray's origin one vertex with radius 0.
//
// Sign conventions shared by every query:
//   Separation(a, b).distance > 0 is the gap between the outlines, < 0 the depth of overlap;
//   `normal` points from a towards b, and pointB - pointA == normal * distance, so moving a by
//   (pointB - pointA) when they overlap pushes it out of b along the shortest way.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

// Overlap deeper than this counts; outlines that only touch (float noise included) do not.
inline constexpr float kOverlapTolerance = 1e-4f;

struct ConvexShape {
    static constexpr int kMaxVertices = 8;
    std::array<Vector2, kMaxVertices> vertices{};
    int count = 0;
    float radius = 0;

    static ConvexShape Box(Vector2 center, Vector2 size, float angleDeg = 0);
    static ConvexShape Circle(Vector2 center, float radius);
    static ConvexShape Point(Vector2 p) { return Circle(p, 0); }
    // The convex hull of the points (at most kMaxVertices are kept).
    static ConvexShape Hull(const Vector2* points, int n, float radius = 0);

    // Applies a 2D affine transform (the matrix's x/y part); radii grow by the larger axis scale.
    ConvexShape Transformed(const Matrix4x4& m) const;
    ConvexShape Translated(Vector2 d) const;
    Rect Bounds() const;
    Vector2 Centroid() const;
    bool Contains(Vector2 p) const;  // strictly inside by more than kOverlapTolerance
};

struct ShapeSeparation {
    float distance = 0;
    Vector2 pointA, pointB, normal;
};

struct ShapeCastHit {
    float fraction = 0;  // of the translation, 0..1
    Vector2 point;       // on b
    Vector2 normal;      // b's surface normal, facing the moving shape
    bool startedInside = false;
};

namespace ShapeMath {
ShapeSeparation Separation(const ConvexShape& a, const ConvexShape& b);
bool Overlaps(const ConvexShape& a, const ConvexShape& b);
// The same with the shapes' Bounds() already worked out.
bool Overlaps(const ConvexShape& a, const Rect& aBounds, const ConvexShape& b, const Rect& bBounds);
// Sweeps a along `translation` against b; the first touch, or nothing. Starting inside b is a
// hit at fraction 0 (point: a ray's origin, or the deepest point of b).
std::optional<ShapeCastHit> Cast(const ConvexShape& a, Vector2 translation, const ConvexShape& b);
bool BoundsOverlap(const Rect& a, const Rect& b, float margin = 0);
// The move that takes a out of the deepest of `others` it overlaps (by more than
// kOverlapTolerance), or nothing when it overlaps none: how walkers and platforms leave a wall.
std::optional<Vector2> DeepestPushOut(const ConvexShape& a, const std::vector<ConvexShape>& others);
}  // namespace ShapeMath

}  // namespace hamroll
