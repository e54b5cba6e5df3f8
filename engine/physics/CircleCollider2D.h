#pragma once
// A circle of `radius` around `offset`; a scaled object scales it by its larger axis scale.
#include "engine/physics/Collider2D.h"

namespace hamroll {

class CircleCollider2D : public Collider2D {
    HAMROLL_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Authored values: those of Collider2D and "radius".
    void Load(JsonReader& in) override;

protected:
    void BuildGeometry(ColliderGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace hamroll
