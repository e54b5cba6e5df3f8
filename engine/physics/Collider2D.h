#pragma once
// Base of the 2D colliders. A collider gives its object a shape in the physics world:
// - it belongs to the nearest Rigidbody2D on its object or above it (a child without its own
//   body moves with the parent's body); with no body anywhere it is static;
// - its object's layer is its physics layer (Physics2D::IgnoreLayerCollision filters pairs);
// - a trigger reports overlaps (OnTriggerEnter2D/Stay/Exit) and is passed through; a solid
//   collider reports OnCollisionEnter2D/Stay/Exit. Callbacks go to the components of the
//   collider's object and, when the body is on an ancestor, of the body's object too.
// Geometry is in the object's local space: offset and sizes are scaled, rotated and moved by
// its transform. Bodies at rest overlap what they rest on by about 0.005 units (the physics
// engine's slop); queries count an overlap only beyond kOverlapTolerance.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/RaycastHit2D.h"

namespace hamroll {

class CompositeCollider2D;
class Rigidbody2D;

// A collider's shapes in its object's local space.
struct ColliderGeometry {
    std::vector<ConvexShape> queryShapes;            // what queries and Distance test
    std::vector<ConvexShape> contactShapes;          // solid pieces for contacts
    std::vector<std::vector<Vector2>> contactLoops;  // outlines for contacts, solid on the left
};

class Collider2D : public Component {
public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // A box collider under a CompositeCollider2D (a tile layer's TilemapCollider2D included)
    // merges into it: it stops acting on its own and the composite reports its contacts.
    bool usedByComposite() const { return usedByComposite_; }
    void SetUsedByComposite(bool used);
    float friction() const { return friction_; }  // default 0.4
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }  // default 0
    void SetBounciness(float bounciness);
    float density() const { return density_; }  // default 1
    void SetDensity(float density);

    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // The composite it is merged into, or null.
    CompositeCollider2D* composite() const;

    // World-space bounding box of the query shapes (empty when there are none).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Touching after the last physics step (merged colliders answer for their composite).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    ColliderDistance2D Distance(const Collider2D& other) const;

    // Query shapes in world space, refreshed when the transform or the shape changed.
    const std::vector<ConvexShape>& WorldShapes() const;
    Rect WorldBounds() const;
    // The bounds of each of WorldShapes, in the same order.
    const std::vector<Rect>& WorldShapeBounds() const;
    const ColliderGeometry& LocalGeometry() const;
    // Changes whenever the local geometry or a contact setting changes.
    std::uint64_t GeometryStamp() const;

    void OnEnable() override;
    void OnDisable() override;
    // Authored values: "offset" {x,y}, "isTrigger", "usedByComposite", "friction",
    // "bounciness", "density".
    void Load(JsonReader& in) override;

protected:
    virtual void BuildGeometry(ColliderGeometry& out) const = 0;
    // Something the geometry depends on changed.
    void GeometryChanged();
    // Subclasses whose geometry depends on other data report a stamp of it, and say so.
    virtual std::uint64_t SourceStamp() const { return 0; }
public:
    virtual bool GeometryFollowsOtherData() const { return false; }
protected:
    // Only boxes merge into composites.
    virtual bool Mergeable() const { return false; }
    static Vector2 ReadVector2(JsonReader& in, const char* name, Vector2 fallback);

private:
    friend class PhysicsWorld;
    friend class CompositeCollider2D;
    Vector2 offset_;
    bool isTrigger_ = false;
    bool usedByComposite_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    std::uint64_t version_ = 1;
    std::uint64_t order_ = 0;  // registration order in the physics world; 0 while not registered
    Ref<CompositeCollider2D> mergedInto_;
    Ref<Rigidbody2D> attached_;
    // attachedRigidbody as last found: it depends only on the components, activity and parents
    // of this object and those above, so it holds while no activity and no component list changed.
    mutable Rigidbody2D* nearestBody_ = nullptr;
    mutable std::uint64_t nearestBodyActivity_ = 0;
    mutable std::uint64_t nearestBodyComponents_ = 0;

    mutable ColliderGeometry local_;
    mutable std::uint64_t localStamp_ = 0;
    mutable std::vector<ConvexShape> world_;
    mutable std::vector<Rect> worldShapeBounds_;
    mutable Rect worldBounds_;
    mutable Matrix4x4 worldMatrix_ = Matrix4x4::Zero();
    mutable std::uint64_t worldStamp_ = 0;
    mutable std::uint64_t worldVersion_ = 0;  // the transform's world version world_ was made at
};

}  // namespace hamroll
