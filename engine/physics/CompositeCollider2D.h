#pragma once
// One collider made of many: the box colliders merged into it (`usedByComposite` on a box at
// or below this object) and, for a tile layer, its occupied cells. Their union becomes
// closed outlines for contacts, so a body sliding along a flat run of pieces meets no seams,
// and a few merged rectangles for queries. The merged colliders stop acting on their own;
// contacts and query hits report the composite. Boxes turned by anything but quarter turns
// relative to this object keep their own shape inside the composite.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace hamroll {

class CompositeCollider2D : public Collider2D {
    HAMROLL_COMPONENT(CompositeCollider2D)
public:
    // The merged area in this object's space: outlines (outer ones counter-clockwise, holes
    // clockwise) and disjoint rectangles covering it.
    const std::vector<std::vector<Vector2>>& outlines() const { return LocalGeometry().contactLoops; }
    int pathCount() const { return static_cast<int>(outlines().size()); }
    const std::vector<Rect>& mergedRects() const;
    int memberCount() const { return memberCount_; }

protected:
    // Solid rectangles of the composite's own, in this object's space.
    virtual void AppendOwnRects(std::vector<Rect>&) const {}
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    friend class PhysicsWorld;
    // The world hands over the merged colliders' shapes, in this object's space.
    void SetMembers(int count, std::vector<Rect> rects, std::vector<ConvexShape> polygons);

    int memberCount_ = 0;
    std::vector<Rect> memberRects_;
    std::vector<ConvexShape> memberPolygons_;
    mutable std::vector<Rect> mergedRects_;
};

}  // namespace hamroll
