#pragma once
// The physics world: a Box2D 2.4 world kept in step with the scene's components, run as a
// FrameHook. Each PhysicsStep(dt):
//   1. brings bodies, fixtures and joints up to date with the components (new, removed,
//      reparented, resized, merged into a composite) and moves bodies whose transform moved,
//      when anything changed (MarkDirty, a transform's world version, a shape, a layer);
//   2. steps the simulation by dt, unless dt is 0 (time scale 0 freezes physics);
//   3. writes bodies' positions and rotations back to their transforms;
//   4. delivers the contact callbacks of the step, after the simulation is done, so callbacks
//      may create and destroy anything.
// Components register themselves when enabled; the world registers itself as a hook on first
// use. Runtime::Reset empties it and restores the default settings. Bodies never sleep.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

class b2World;

namespace hamroll {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

class PhysicsWorld final : public FrameHook {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    void PhysicsStep(float dt) override;
    void OnReset() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Called by the components.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(HingeJoint2D& joint);
    void Unregister(HingeJoint2D& joint);
    // Something the structure depends on changed; the next query or step catches up.
    void MarkDirty() { dirty_ = true; }
    // A registered collider's shape changed.
    void Reshaped(Collider2D& collider);

    // The colliders queries see, in registration order, after catching up with changes.
    const std::vector<Collider2D*>& QueryColliders();
    // Those of them whose bounds may overlap area, in the same order.
    const std::vector<Collider2D*>& QueryCandidates(const Rect& area);
    bool Touching(const Collider2D& a, const Collider2D& b) const;
    bool TouchingLayers(const Collider2D& collider, int layerMask) const;

    // Counts for tests and benchmarks.
    int BodyCount() const;
    int ContactCount() const;
    // For benchmarks: a plain Box2D world holding copies of the bodies and fixtures as they
    // are now, with no filter, listener or upkeep of ours.
    std::unique_ptr<b2World> BareCopy() const;

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool dirty_ = true;
};

}  // namespace hamroll
