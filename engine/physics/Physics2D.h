#pragma once
// The physics settings and queries. Queries see the colliders that take part in physics now
// (active, enabled, not merged into a composite, on a simulated body or static), at their
// objects' current transforms, and report them in a stable order: overlaps in the order the
// colliders joined the world, hits nearest first.
//
// Layer masks: bit n stands for layer n. The default mask is every layer except
// "Ignore Raycast" (layer 2). Ignored layer pairs only affect contacts, never queries.
// Triggers are reported unless queriesHitTriggers is off. A ray or cast that starts inside a
// collider hits it at distance 0 with the normal against the direction (unless
// queriesStartInColliders is off). Outlines that only touch do not overlap.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace hamroll {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Settings; Runtime::Reset restores the defaults.
    static Vector2 gravity();  // default (0, -9.81)
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();  // default true
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();  // default true
    static void SetQueriesStartInColliders(bool hit);
    // Switches contacts between two layers off (or back on). Existing contacts end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Overlap tests; `angle` turns the box, degrees counter-clockwise.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

    // Rays and swept shapes. The direction need not be unit length; distance is in units.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Infinity, int layerMask = DefaultRaycastLayers);

    // Nearest points of two colliders, or their overlap (see ColliderDistance2D).
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
};

}  // namespace hamroll
