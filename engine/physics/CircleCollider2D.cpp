/*
 * Keeps a radius of zero or more and supplies the circle as one convex shape for both queries and
 * contacts.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace hamroll {

void CircleCollider2D::SetRadius(float radius) {
    // Clamping comes before the comparison, so -1 on a radius of 0 changes nothing.
    radius = std::max(0.0f, radius);
    if (radius == radius_) return;
    radius_ = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildGeometry(ColliderGeometry& out) const {
    // A zero radius adds no shapes.
    if (radius_ <= 0) return;
    ConvexShape circle = ConvexShape::Circle(offset(), radius_);
    out.queryShapes.push_back(circle);
    out.contactShapes.push_back(circle);
}

void CircleCollider2D::Load(JsonReader& in) {
    Collider2D::Load(in);
    float radius = radius_;
    in.Read("radius", radius);
    if (radius < 0) in.Fail("radius", "must not be negative");
    SetRadius(radius);
}

}  // namespace hamroll
