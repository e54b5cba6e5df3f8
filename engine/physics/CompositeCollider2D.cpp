/*
 * Merges the rectangles handed over by SetMembers with the composite's own into one union, which
 * supplies closed loops for contacts and disjoint boxes for queries. SetMembers stores the pieces
 * and reports a geometry change only when they differ. BuildGeometry does the merging and also
 * fills mergedRects_, which mergedRects() returns after asking for the geometry.
 */
#include "engine/physics/CompositeCollider2D.h"

#include <cmath>

#include "engine/physics/RectUnion.h"

namespace hamroll {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }

// Compares index by index, so the same pieces in another order count as a change.
bool SameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i].x, b[i].x) || !Near(a[i].y, b[i].y) || !Near(a[i].width, b[i].width) || !Near(a[i].height, b[i].height))
            return false;
    return true;
}

bool SameShapes(const std::vector<ConvexShape>& a, const std::vector<ConvexShape>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].count != b[i].count || !Near(a[i].radius, b[i].radius)) return false;
        for (int k = 0; k < a[i].count; ++k)
            if (!Near(a[i].vertices[k].x, b[i].vertices[k].x) || !Near(a[i].vertices[k].y, b[i].vertices[k].y)) return false;
    }
    return true;
}

}  // namespace

void CompositeCollider2D::SetMembers(int count, std::vector<Rect> rects, std::vector<ConvexShape> polygons) {
    memberCount_ = count;
    // Compares with the stored shapes, not the last ones received, so drifts below the tolerance
    // add up until they trigger a rebuild.
    if (SameRects(rects, memberRects_) && SameShapes(polygons, memberPolygons_)) return;
    memberRects_ = std::move(rects);
    memberPolygons_ = std::move(polygons);
    GeometryChanged();
}

const std::vector<Rect>& CompositeCollider2D::mergedRects() const {
    LocalGeometry();
    return mergedRects_;
}

void CompositeCollider2D::BuildGeometry(ColliderGeometry& out) const {
    std::vector<Rect> rects;
    AppendOwnRects(rects);
    rects.insert(rects.end(), memberRects_.begin(), memberRects_.end());
    RectUnion::Result merged = RectUnion::Build(rects);
    mergedRects_ = merged.rects;
    for (const Rect& r : merged.rects) out.queryShapes.push_back(ConvexShape::Box(r.center(), {r.width, r.height}));
    // Polygons skip the union and keep their own edges, so they serve both queries and contacts.
    for (const ConvexShape& p : memberPolygons_) {
        out.queryShapes.push_back(p);
        out.contactShapes.push_back(p);
    }
    out.contactLoops = std::move(merged.loops);
}

}  // namespace hamroll
