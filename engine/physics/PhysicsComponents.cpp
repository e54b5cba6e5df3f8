/*
 * Hands each component type to ComponentRegistry as a template argument, without creating an
 * instance. A new component kind needs both its include and its own line in Register before object
 * templates can name it; the calls do not use one another's results.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/tilemap/Tilemap.h"

namespace hamroll::PhysicsComponents {

void Register() {
    ComponentRegistry::Register<Rigidbody2D>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<CircleCollider2D>();
    ComponentRegistry::Register<CompositeCollider2D>();
    ComponentRegistry::Register<TilemapCollider2D>();
    ComponentRegistry::Register<PlatformEffector2D>();
    ComponentRegistry::Register<HingeJoint2D>();
    ComponentRegistry::Register<Tilemap>();
}

}  // namespace hamroll::PhysicsComponents
