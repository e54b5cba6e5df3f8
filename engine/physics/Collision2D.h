#pragma once
// What a collision callback receives. Seen from the receiving side: `otherCollider` is the
// receiver's own collider, `collider` the one it touched.
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;       // world position
    Vector2 normal;      // from the other collider towards the receiver's
    float separation = 0;  // negative while the outlines overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the one touched
    Collider2D* otherCollider = nullptr;  // the receiver's own
    Rigidbody2D* rigidbody = nullptr;       // body of `collider`, if any
    Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`, if any
    // Velocity of the touched body minus the receiver's, when the contact began (for Enter)
    // or now (for Stay and Exit).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty on Exit

    GameObject* gameObject() const;  // the touched collider's object
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace hamroll
