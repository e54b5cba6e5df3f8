#pragma once
// Registers the physics component kinds (and Tilemap) with the template loader, so object
// templates can name them: Rigidbody2D, BoxCollider2D, CircleCollider2D, CompositeCollider2D,
// TilemapCollider2D, PlatformEffector2D, HingeJoint2D, Tilemap. Safe to call more than once.
namespace hamroll::PhysicsComponents {

void Register();

}  // namespace hamroll::PhysicsComponents
