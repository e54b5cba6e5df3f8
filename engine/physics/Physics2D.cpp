/*
 * Answers overlap, ray, sweep and distance questions about the colliders of the single
 * PhysicsWorld, which also holds the settings. The overlap and cast queries turn their arguments
 * into a ConvexShape and pass it to Overlap or Cast. These take candidates from the world, drop
 * those ruled out by layer, trigger setting or bounds, and run the exact ShapeMath test on what is
 * left. Asking for candidates can make the world reconcile first, so pending registrations are
 * taken in. Distance works directly on two given colliders, so neither layer masks nor the trigger
 * setting affect it.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hamroll {
namespace {

// Unlimited rays and casts travel this far: far beyond any room.
constexpr float kFarAway = 1e5f;
// Shapes are only ever as near as their bounds: a cast meets only those whose bounds touch
// the area it sweeps, and a pair is no nearer than the gap between their bounds. Skipping the
// others with this much slack for rounding changes no result.
constexpr float kBoundsSlack = 0.01f;

// Takes the larger of the two axis gaps, not the diagonal, so for shapes that are apart it is at
// most their real distance: bounds 3 apart in x and 4 in y give 4, while their corners are 5
// apart. Overlapping bounds give 0.
float BoundsGap(const Rect& a, const Rect& b) {
    const float gx = std::max(a.xMin() - b.xMax(), b.xMin() - a.xMax());
    const float gy = std::max(a.yMin() - b.yMax(), b.yMin() - a.yMax());
    return std::max({gx, gy, 0.0f});
}

bool Passes(const Collider2D& c, int layerMask, const PhysicsWorld& world) {
    // Shifting as unsigned brings in zeros even for a negative mask such as ~0, and & 31 keeps the
    // shift within the width of an int.
    if (((static_cast<unsigned>(layerMask) >> (c.gameObject().layer() & 31)) & 1u) == 0) return false;
    return !c.isTrigger() || world.queriesHitTriggers;
}

// Hands each collider the shape overlaps, in query order, to found until it returns false.
template <class Found> void Overlap(const ConvexShape& shape, int layerMask, Found&& found) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const Rect area = shape.Bounds();
    for (Collider2D* c : world.QueryCandidates(area)) {
        // The bounds are tested again for each candidate, so the answer does not depend on how
        // tightly the index picked them.
        if (!Passes(*c, layerMask, world) || !ShapeMath::BoundsOverlap(c->WorldBounds(), area)) continue;
        const std::vector<ConvexShape>& shapes = c->WorldShapes();
        const std::vector<Rect>& bounds = c->WorldShapeBounds();
        for (size_t i = 0; i < shapes.size(); ++i)
            if (ShapeMath::Overlaps(shape, area, shapes[i], bounds[i])) {
                if (!found(c)) return;
                // One overlapping shape is enough; without this a collider made of several shapes
                // could be reported more than once.
                break;
            }
    }
}

// Returning false from the callback ends the search at the first match in query order, which need
// not be the nearest collider. The result is null when nothing overlaps.
Collider2D* OverlapFirst(const ConvexShape& shape, int layerMask) {
    Collider2D* first = nullptr;
    Overlap(shape, layerMask, [&first](Collider2D* c) {
        first = c;
        return false;
    });
    return first;
}

std::vector<Collider2D*> OverlapAll(const ConvexShape& shape, int layerMask) {
    std::vector<Collider2D*> out;
    Overlap(shape, layerMask, [&out](Collider2D* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

std::vector<RaycastHit2D> Cast(const ConvexShape& shape, Vector2 direction, float distance, int layerMask, bool firstOnly) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const Vector2 dir = direction.Normalized();
    const bool unlimited = std::isinf(distance);
    float travel = unlimited ? kFarAway : std::max(0.0f, distance);
    // Without a direction the cast becomes a test at the starting place, whatever the distance.
    if (dir.SqrMagnitude() == 0) travel = 0;
    const Vector2 translation = dir * travel;
    // The motion is straight, so the box around the start and end bounds covers the whole sweep. A
    // point going from (0, 0) to (5, 2) gives a 5 by 2 area.
    const Rect from = shape.Bounds(), to = shape.Translated(translation).Bounds();
    const float x0 = std::min(from.xMin(), to.xMin()), y0 = std::min(from.yMin(), to.yMin());
    const Rect swept{x0, y0, std::max(from.xMax(), to.xMax()) - x0, std::max(from.yMax(), to.yMax()) - y0};
    const Vector2 center = shape.Centroid();

    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : world.QueryCandidates(swept)) {
        if (!Passes(*c, layerMask, world) || !ShapeMath::BoundsOverlap(c->WorldBounds(), swept)) continue;
        std::optional<ShapeCastHit> best;
        const std::vector<ConvexShape>& shapes = c->WorldShapes();
        const std::vector<Rect>& bounds = c->WorldShapeBounds();
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!ShapeMath::BoundsOverlap(bounds[i], swept, kBoundsSlack)) continue;
            auto hit = ShapeMath::Cast(shape, translation, shapes[i]);
            // The strict comparison keeps the earlier shape when two are hit at the same fraction.
            if (hit && (!best || hit->fraction < best->fraction)) best = hit;
        }
        // With queriesStartInColliders off, a start inside one shape leaves out the whole
        // collider, including its other shapes further along.
        if (!best || (best->startedInside && !world.queriesStartInColliders)) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = best->point;
        // A start inside crosses no outline, so the normal is set against the motion; without a
        // direction there is nothing to oppose and the computed normal stays.
        h.normal = best->startedInside && dir.SqrMagnitude() > 0 ? -dir : best->normal;
        // The fraction is a share of the travel: 0.25 of a 10 unit cast is a distance of 2.5. A
        // share of an infinite distance means nothing, so unlimited casts report 0 there but still
        // a real distance.
        h.distance = best->fraction * travel;
        h.fraction = unlimited ? 0 : best->fraction;
        h.centroid = center + translation * best->fraction;
        hits.push_back(h);
    }
    // A stable sort leaves hits at equal distance in query order.
    if (hits.size() > 1)
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    // The cut comes after sorting, because the first collider found need not be the nearest.
    if (firstOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

RaycastHit2D First(std::vector<RaycastHit2D> hits) { return hits.empty() ? RaycastHit2D{} : hits.front(); }

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return PhysicsWorld::Get().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { PhysicsWorld::Get().queriesStartInColliders = hit; }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    return OverlapFirst(ConvexShape::Box(point, size, angle), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return OverlapAll(ConvexShape::Box(point, size, angle), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    return OverlapFirst(ConvexShape::Circle(point, radius), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return OverlapAll(ConvexShape::Circle(point, radius), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return OverlapFirst(ConvexShape::Point(point), layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return First(Cast(ConvexShape::Point(origin), direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Cast(ConvexShape::Point(origin), direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance, int layerMask) {
    return First(Cast(ConvexShape::Box(origin, size, angle), direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                                int layerMask) {
    return Cast(ConvexShape::Box(origin, size, angle), direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    return First(Cast(ConvexShape::Circle(origin, radius), direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    return Cast(ConvexShape::Circle(origin, radius), direction, distance, layerMask, false);
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    ColliderDistance2D out;
    // A collider that is switched off, or one measured against itself, gives the default result
    // with isValid unset.
    if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled() || &a == &b) return out;
    const auto& sa = a.WorldShapes();
    const auto& sb = b.WorldShapes();
    const auto& ba = a.WorldShapeBounds();
    const auto& bb = b.WorldShapeBounds();
    // The nearest pair, the first in order among equals. The pair with the nearest bounds is
    // measured first, so that every pair whose bounds are farther than it is passed over.
    size_t nearestI = 0, nearestJ = 0;
    float nearestGap = std::numeric_limits<float>::max();
    for (size_t i = 0; i < sa.size(); ++i)
        for (size_t j = 0; j < sb.size(); ++j)
            if (const float gap = BoundsGap(ba[i], bb[j]); gap < nearestGap) {
                nearestGap = gap;
                nearestI = i;
                nearestJ = j;
            }
    size_t bestI = 0, bestJ = 0;
    auto consider = [&](size_t i, size_t j) {
        const ShapeSeparation s = ShapeMath::Separation(sa[i], sb[j]);
        // The pair with the nearest bounds is measured out of turn, so ties need an explicit
        // order: if (1, 0) was measured first and (0, 2) is equally far, (0, 2) replaces it.
        const bool earlier = i < bestI || (i == bestI && j < bestJ);
        if (!out.isValid || s.distance < out.distance || (s.distance == out.distance && earlier)) {
            out.isValid = true;
            out.distance = s.distance;
            out.pointA = s.pointA;
            out.pointB = s.pointB;
            out.normal = s.normal;
            bestI = i;
            bestJ = j;
        }
    };
    if (!sa.empty() && !sb.empty()) consider(nearestI, nearestJ);
    // The limit shrinks as better pairs turn up. With a best distance of 2, pairs whose bounds are
    // up to 2.01 apart are still measured.
    for (size_t i = 0; i < sa.size(); ++i)
        for (size_t j = 0; j < sb.size(); ++j)
            if ((i != nearestI || j != nearestJ) && BoundsGap(ba[i], bb[j]) <= out.distance + kBoundsSlack) consider(i, j);
    // Overlap has to be deeper than the tolerance, so outlines that merely touch do not count.
    out.isOverlapped = out.isValid && out.distance < -kOverlapTolerance;
    return out;
}

}  // namespace hamroll
