/*
 * Holds the settings shared by the 2D colliders and caches their shapes in two stages, local and
 * world. Setters and Load go through GeometryChanged, which raises a version and tells the physics
 * world. The getters compare stamps and rebuild only what is out of date: LocalGeometry asks the
 * subclass for its shapes, and WorldShapes transforms them and works out their bounds. Touch tests
 * are passed on to PhysicsWorld.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/Collision2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hamroll {

// Null when no collider is set.
GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider2D::SetUsedByComposite(bool used) {
    if (used == usedByComposite_) return;
    usedByComposite_ = used;
    GeometryChanged();
}

// Has no test for an unchanged value, so each call raises the version and notifies the world.
void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    GeometryChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = Mathf::Clamp01(bounciness);
    GeometryChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    GeometryChanged();
}

// order_ is 0 while the collider is not registered; the world is then left alone, and only the new
// version marks the caches as old.
void Collider2D::GeometryChanged() {
    ++version_;
    if (order_ != 0) PhysicsWorld::Get().Reshaped(*this);
}

// version_ starts at 1 and localStamp_ at 0, so with the default SourceStamp of 0 the first
// request builds the geometry.
std::uint64_t Collider2D::GeometryStamp() const { return version_ + SourceStamp(); }

namespace {
// The first active and enabled T on the object of from or above it, other than except.
template <class T> T* NearestActive(const Transform& from, const Component* except = nullptr) {
    // Starts at the object itself and climbs, so the nearest match wins; on one object the first
    // in component order does.
    for (const Transform* t = &from; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* found = dynamic_cast<T*>(c.get()); found && found != except && found->isActiveAndEnabled())
                return found;
    return nullptr;
}
}  // namespace

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const std::uint64_t activity = GameObject::ActivityEpoch(), components = GameObject::LastComponentsVersion();
    // Both counters must match for the cached body to be used. A null result is cached too, which
    // saves static colliders the repeated climb.
    if (activity != nearestBodyActivity_ || components != nearestBodyComponents_) {
        nearestBody_ = NearestActive<Rigidbody2D>(transform());
        nearestBodyActivity_ = activity;
        nearestBodyComponents_ = components;
    }
    return nearestBody_;
}

CompositeCollider2D* Collider2D::composite() const {
    if (!usedByComposite_ || !Mergeable()) return nullptr;
    // Passing this keeps the search from returning the collider itself.
    return NearestActive<CompositeCollider2D>(transform(), this);
}

const ColliderGeometry& Collider2D::LocalGeometry() const {
    const std::uint64_t stamp = GeometryStamp();
    if (stamp != localStamp_) {
        // BuildGeometry appends to its argument, so the old shapes must be cleared first.
        local_ = {};
        BuildGeometry(local_);
        localStamp_ = stamp;
    }
    return local_;
}

const std::vector<ConvexShape>& Collider2D::WorldShapes() const {
    // Has to run first, because it brings localStamp_ up to date for the comparisons below.
    const ColliderGeometry& g = LocalGeometry();
    // An unchanged transform chain has the same matrix: skip working it out.
    const std::uint64_t version = transform().worldVersion();
    if (worldStamp_ == localStamp_ && version == worldVersion_) return world_;
    worldVersion_ = version;
    const Matrix4x4 m = transform().localToWorldMatrix();
    // The world version can change while the matrix comes out equal. The shapes are then kept, and
    // the version stored above lets the next call return early.
    if (worldStamp_ != localStamp_ || !(m == worldMatrix_)) {
        world_.clear();
        worldShapeBounds_.clear();
        worldBounds_ = {};
        bool first = true;
        for (const ConvexShape& s : g.queryShapes) {
            world_.push_back(s.Transformed(m));
            const Rect b = world_.back().Bounds();
            worldShapeBounds_.push_back(b);
            // The first rectangle is taken as it is; merging it with the empty default would
            // stretch the bounds to include that one. After that, x ranges 2 to 4 and 3 to 7
            // combine to 2 to 7, stored as width 5.
            if (first) {
                worldBounds_ = b;
                first = false;
            } else {
                const float x0 = std::min(worldBounds_.xMin(), b.xMin()), y0 = std::min(worldBounds_.yMin(), b.yMin());
                const float x1 = std::max(worldBounds_.xMax(), b.xMax()), y1 = std::max(worldBounds_.yMax(), b.yMax());
                worldBounds_ = {x0, y0, x1 - x0, y1 - y0};
            }
        }
        worldMatrix_ = m;
        worldStamp_ = localStamp_;
    }
    return world_;
}

Rect Collider2D::WorldBounds() const {
    // Called for its effect: it refreshes worldBounds_, which stays at the default when there are
    // no shapes.
    WorldShapes();
    return worldBounds_;
}

const std::vector<Rect>& Collider2D::WorldShapeBounds() const {
    WorldShapes();
    return worldShapeBounds_;
}

Bounds Collider2D::bounds() const {
    Rect r = WorldBounds();
    // The second value is the half size, so a 4 by 2 rectangle gives 2, 1, 0.
    return {Vector3(r.center()), Vector3(r.width / 2, r.height / 2, 0)};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (const ConvexShape& s : WorldShapes())
        if (s.Contains(point)) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return PhysicsWorld::Get().Touching(*this, other); }

bool Collider2D::IsTouchingLayers(int layerMask) const { return PhysicsWorld::Get().TouchingLayers(*this, layerMask); }

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const { return Physics2D::Distance(*this, other); }

// Enabling and disabling decide whether the collider takes part in the physics world.
void Collider2D::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

// A missing value quietly gives the fallback, while one of the wrong form is reported as well.
Vector2 Collider2D::ReadVector2(JsonReader& in, const char* name, Vector2 fallback) {
    const Json* v = in.Get(name);
    if (!v) return fallback;
    // The tests run left to right, so x and y are looked up only once they are known to exist.
    if (!v->is_object() || !v->contains("x") || !v->contains("y") || !(*v)["x"].is_number() || !(*v)["y"].is_number()) {
        in.Fail(name, "must be {\"x\": number, \"y\": number}");
        return fallback;
    }
    return {(*v)["x"].get<float>(), (*v)["y"].get<float>()};
}

// Writes the fields directly instead of using the setters, so the world is notified once at the
// end and not per value. Subclasses call this before reading their own values.
void Collider2D::Load(JsonReader& in) {
    offset_ = ReadVector2(in, "offset", offset_);
    in.Read("isTrigger", isTrigger_);
    in.Read("usedByComposite", usedByComposite_);
    in.Read("friction", friction_);
    in.Read("bounciness", bounciness_);
    in.Read("density", density_);
    // A negative value is reported and replaced by the default, unlike in the setter, which clamps
    // it to 0.
    if (friction_ < 0) { in.Fail("friction", "must not be negative"); friction_ = 0.4f; }
    if (density_ < 0) { in.Fail("density", "must not be negative"); density_ = 1; }
    // Out-of-range bounciness is clamped without a report: 1.5 becomes 1.
    bounciness_ = Mathf::Clamp01(bounciness_);
    GeometryChanged();
}

}  // namespace hamroll
