#pragma once
// Makes the colliders of its object one-way floors: bodies pass through from below and from
// the sides and land on them from above. A contact is judged when it begins: it stays solid
// only when it faces the platform's surface (within `surfaceArc` of its up direction) and the
// other body is not moving up through it; otherwise it stays off for as long as the two keep
// touching, so a body half way through is never caught.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hamroll {

class PlatformEffector2D : public Component {
    HAMROLL_COMPONENT(PlatformEffector2D)
public:
    bool useOneWay() const { return useOneWay_; }
    void SetUseOneWay(bool use) { useOneWay_ = use; Changed(); }
    // Degrees around the surface's up direction that count as landing from above.
    float surfaceArc() const { return surfaceArc_; }  // default 180
    void SetSurfaceArc(float degrees) { surfaceArc_ = Mathf::Clamp(degrees, 0.0f, 360.0f); Changed(); }
    // Turns the up direction, degrees counter-clockwise from the object's up.
    float rotationalOffset() const { return rotationalOffset_; }
    void SetRotationalOffset(float degrees) { rotationalOffset_ = degrees; Changed(); }
    // The world direction a body lands from.
    Vector2 SurfaceUp() const;

    void OnEnable() override;
    void OnDisable() override;
    // Authored values: "useOneWay", "surfaceArc", "rotationalOffset".
    void Load(JsonReader& in) override;

private:
    void Changed();  // the world's one-way data follow at its next step
    bool useOneWay_ = true;
    float surfaceArc_ = 180;
    float rotationalOffset_ = 0;
};

}  // namespace hamroll
