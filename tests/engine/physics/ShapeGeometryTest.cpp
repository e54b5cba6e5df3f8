// The geometry under the queries: signed separation of convex shapes and the union of
// rectangles that a tile layer's combined collider is made of.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexShape.h"
#include "engine/physics/RectUnion.h"

namespace hamroll {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A positive distance is a gap, a negative one is the depth of the overlap, and the normal points
// from a towards b.
TEST(ConvexShapeTest, SeparationIsSignedAndPushesOut) {
    struct Case {
        const char* name;
        ConvexShape a, b;
        float distance;
        Vector2 normal;
    };
    // For overlapping boxes the shallower axis decides: the second case overlaps by 0.2 in x and
    // 0.9 in y, so the result is -0.2 along x. A circle whose centre is inside the box is still
    // measured to its far side: its bottom at y 0.4 is 0.6 below the box's top at 1. The turned
    // box reaches down to 1.6 - 0.7071, about 0.893, which is 0.107 below the top of the other.
    const Case cases[] = {
        {"boxes apart", ConvexShape::Box({0, 0}, {1, 1}), ConvexShape::Box({3, 0}, {1, 1}), 2, {1, 0}},
        {"boxes overlapping sideways", ConvexShape::Box({0, 0}, {1, 1}), ConvexShape::Box({0.8f, 0.1f}, {1, 1}), -0.2f, {1, 0}},
        {"boxes touching", ConvexShape::Box({0, 0.5f}, {1, 1}), ConvexShape::Box({0, -0.5f}, {1, 1}), 0, {0, -1}},
        {"circle sinking into a box", ConvexShape::Circle({0, 1.3f}, 0.5f), ConvexShape::Box({0, 0}, {2, 2}), -0.2f, {0, -1}},
        {"circle centre inside a box", ConvexShape::Circle({0, 0.9f}, 0.5f), ConvexShape::Box({0, 0}, {2, 2}), -0.6f, {0, -1}},
        {"box above a circle", ConvexShape::Box({0, 2}, {1, 1}), ConvexShape::Circle({0, 0}, 1), 0.5f, {0, -1}},
        {"circles overlapping", ConvexShape::Circle({0, 0}, 1), ConvexShape::Circle({1.5f, 0}, 1), -0.5f, {1, 0}},
        {"turned box corner into a box", ConvexShape::Box({0, 1.6f}, {1, 1}, 45), ConvexShape::Box({0, 0}, {4, 2}),
         -(0.70710678f - 0.6f), {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeSeparation s = ShapeMath::Separation(c.a, c.b);
        EXPECT_NEAR(s.distance, c.distance, 1e-4f);
        ExpectNear(s.normal, c.normal, "normal");
        // Holds for both signs. For the boxes 2 apart it is (2, 0), from a to b; for an overlap of
        // 0.2 the negative distance turns it round to (-0.2, 0), which is why it can serve as the
        // push on a.
        ExpectNear(s.pointB - s.pointA, s.normal * s.distance, "pointB - pointA");
        // The comparison is strict, so shapes that only touch, at distance 0, do not overlap.
        EXPECT_EQ(ShapeMath::Overlaps(c.a, c.b), c.distance < 0);
        if (c.distance < 0) {
            // Moving a by the difference of the nearest points leaves them just touching.
            ConvexShape moved = c.a.Translated(s.pointB - s.pointA);
            EXPECT_FALSE(ShapeMath::Overlaps(moved, c.b));
            EXPECT_NEAR(ShapeMath::Separation(moved, c.b).distance, 0, 1e-4f);
        }
    }
}

// Shoelace sum over the edges, with the modulo joining the last corner to the first. It is
// positive for a counterclockwise loop and negative for a clockwise one, so the sign shows which
// side the solid is on.
float SignedArea(const std::vector<Vector2>& loop) {
    float a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        Vector2 p = loop[i], q = loop[(i + 1) % loop.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

std::vector<Rect> Cells(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<Rect> out;
    for (auto [x, y] : cells) out.push_back({static_cast<float>(x), static_cast<float>(y), 1, 1});
    return out;
}

TEST(RectUnionTest, OutlinesKeepTheSolidOnTheirLeft) {
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        std::vector<float> loopAreas;  // signed: outer boundaries positive, holes negative
        std::vector<size_t> corners;
        float area;
    };
    // Eight cells around an empty middle: the outer loop encloses 9 and the hole counts -1, which
    // adds up to the solid area of 8.
    std::vector<Rect> ring = Cells({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    std::vector<Rect> row;
    for (int x = 0; x < 20; ++x) row.push_back({static_cast<float>(x), 0, 1, 1});
    // Corners along a straight side must disappear, so twenty tiles give 4 corners, not one set
    // per tile. In the last case areas 2 and 4 share 1, which leaves 5. The corner counts have to
    // be written in ascending order, since only the built ones are sorted before the comparison.
    const Case cases[] = {
        {"L shape", Cells({{0, 0}, {1, 0}, {0, 1}}), {3}, {6}, 3},
        {"ring with a hole", ring, {9, -1}, {4, 4}, 8},
        {"corners touching stay apart", Cells({{0, 0}, {1, 1}}), {1, 1}, {4, 4}, 2},
        {"a row of tiles is one box", row, {20}, {4}, 20},
        {"a near miss closes", {{0, 0, 1, 1}, {1.01f, 0, 1, 1}}, {2}, {4}, 2},
        {"overlapping pieces", {{0, 0, 2, 1}, {1, 0, 2, 2}}, {5}, {6}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectUnion::Result r = RectUnion::Build(c.rects);
        // Has to stop the test on a mismatch, because the loop over the areas indexes the expected
        // list with the same index.
        ASSERT_EQ(r.loops.size(), c.loopAreas.size());
        std::vector<float> areas;
        std::vector<size_t> corners;
        for (const auto& loop : r.loops) {
            areas.push_back(SignedArea(loop));
            corners.push_back(loop.size());
        }
        // Both area lists are sorted from largest to smallest, so the test does not depend on the
        // order in which loops are built.
        std::sort(areas.rbegin(), areas.rend());
        std::vector<float> expected = c.loopAreas;
        std::sort(expected.rbegin(), expected.rend());
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], expected[i], 0.02f);
        std::sort(corners.begin(), corners.end());
        EXPECT_EQ(corners, c.corners);
        // The query rectangles cover the same area without overlapping.
        float sum = 0;
        for (size_t i = 0; i < r.rects.size(); ++i) {
            sum += r.rects[i].width * r.rects[i].height;
            // Starting at i + 1 checks each pair once. Neighbours may share a side, since touching
            // is not overlapping.
            for (size_t k = i + 1; k < r.rects.size(); ++k)
                EXPECT_FALSE(ShapeMath::Overlaps(ConvexShape::Box(r.rects[i].center(), {r.rects[i].width, r.rects[i].height}),
                                                 ConvexShape::Box(r.rects[k].center(), {r.rects[k].width, r.rects[k].height})));
        }
        EXPECT_NEAR(sum, c.area, 0.02f);
    }
}

}  // namespace
}  // namespace hamroll
