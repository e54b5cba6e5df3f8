#pragma once
// Results of the physics queries (Physics2D). A query that finds nothing returns a hit whose
// collider is null, which reads false.
#include "engine/core/Math.h"

namespace hamroll {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;     // where the ray or the swept shape first touches the collider
    Vector2 normal;    // the collider's surface normal there, facing the query
    Vector2 centroid;  // the swept shape's centre at the hit (the point itself for rays)
    float distance = 0;  // travelled along the direction
    float fraction = 0;  // distance / the query's distance (0 for an unlimited query)

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
};

// Physics2D::Distance between two colliders. pointB - pointA == normal * distance; a negative
// distance is the depth of overlap, and then moving A by (pointB - pointA) separates them.
struct ColliderDistance2D {
    bool isValid = false;  // both colliders take part in physics and have shapes
    float distance = 0;
    Vector2 pointA, pointB;
    Vector2 normal;  // from A towards B
    bool isOverlapped = false;
};

}  // namespace hamroll
