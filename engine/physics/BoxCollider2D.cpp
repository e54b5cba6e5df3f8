/*
 * Keeps a box size that is not negative and supplies the box as one convex shape for both queries
 * and contacts.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace hamroll {

void BoxCollider2D::SetSize(Vector2 size) {
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == size_) return;
    size_ = size;
    GeometryChanged();
}

void BoxCollider2D::BuildGeometry(ColliderGeometry& out) const {
    // A box of 2 by 0 has no area and adds no shapes, so OverlapPoint is false everywhere.
    if (size_.x <= 0 || size_.y <= 0) return;
    ConvexShape box = ConvexShape::Box(offset(), size_);
    out.queryShapes.push_back(box);
    out.contactShapes.push_back(box);
}

void BoxCollider2D::Load(JsonReader& in) {
    Collider2D::Load(in);
    Vector2 size = ReadVector2(in, "size", size_);
    if (size.x < 0 || size.y < 0) in.Fail("size", "must not be negative");
    SetSize(size);
}

}  // namespace hamroll
