#pragma once
// An axis-aligned box in its object's space: `size` centred on `offset`.
#include "engine/physics/Collider2D.h"

namespace hamroll {

class BoxCollider2D : public Collider2D {
    HAMROLL_COMPONENT(BoxCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    // Authored values: those of Collider2D and "size" {x,y}.
    void Load(JsonReader& in) override;

protected:
    void BuildGeometry(ColliderGeometry& out) const override;
    bool Mergeable() const override { return true; }

private:
    Vector2 size_{1, 1};
};

}  // namespace hamroll
