/*
 * Computes the platform's landing direction in world space and marks the physics world dirty when
 * settings change or the component toggles.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace hamroll {

Vector2 PlatformEffector2D::SurfaceUp() const {
    Vector3 up = (transform().rotation() * Quaternion::AngleZ(rotationalOffset_)).Rotate({0, 1, 0});
    // Dropping z shortens the vector when the object is tilted out of the plane, hence the
    // normalizing.
    return Vector2(up).Normalized();
}

void PlatformEffector2D::OnEnable() { PhysicsWorld::Get().MarkDirty(); }

void PlatformEffector2D::OnDisable() { PhysicsWorld::Get().MarkDirty(); }

void PlatformEffector2D::Changed() {
    // While disabled, nothing is marked; OnEnable does it later.
    if (isActiveAndEnabled()) PhysicsWorld::Get().MarkDirty();
}

void PlatformEffector2D::Load(JsonReader& in) {
    in.Read("useOneWay", useOneWay_);
    float arc = surfaceArc_;
    in.Read("surfaceArc", arc);
    // The setter clamps, so an authored 400 becomes 360.
    SetSurfaceArc(arc);
    in.Read("rotationalOffset", rotationalOffset_);
}

}  // namespace hamroll
