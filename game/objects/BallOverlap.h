#pragma once
// "Is the ball inside this collider's box?" for objects the ball triggers by touching them (keys,
// doors, portals). The box is the collider's size times the object's scale, centred on the
// object's position plus the collider's offset.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hamroll {

class BoxCollider2D;
class Collider2D;
class Component;
class GameObject;
class Player;

namespace BallOverlap {
// The collider's size times its object's scale: the box the touch tests use.
Vector2 ScaledSize(const BoxCollider2D& box);
// The object at a child path of the component's object, or that object itself for "" or a
// path that names no child.
GameObject& ChildOrSelf(const Component& self, const std::string& path);
// The colliders on the ball's layer ("Player") inside the box.
std::vector<Collider2D*> All(const BoxCollider2D& box);
// The first of them, or null.
Collider2D* First(const BoxCollider2D& box);
// The contact test of hazards: the ball inside the box takes `damage` (its invincibility after
// a hit spares it the frames that follow). True when it was inside.
bool Hurt(const BoxCollider2D& box, int damage = 1);
// The ball landing on a switch: inside a box of the collider's scaled size at the object's own
// position (no offset), falling, not grounded and above that position. Null otherwise (rolling
// in from the side, standing on it, coming from below).
Player* Lander(const BoxCollider2D& box);
}  // namespace BallOverlap

}  // namespace hamroll
