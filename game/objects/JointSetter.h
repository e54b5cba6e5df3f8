#pragma once
// Keeps a hinge's swing limits fixed in the world. A hinge's limits count from its reference
// angle, which is taken anew whenever the joint is made again (its body replaced, switched off
// and on); this component remembers the limits as world angles when it is created and, each
// frame the reference angle has changed, sets the joint's limits so they cover the same world
// arc: lower = wrap(world lower - reference), upper = wrap(world upper - reference), wrap taking
// an angle into -180 .. 180. Degrees throughout. It sits on the object with the HingeJoint2D.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class HingeJoint2D;

class JointSetter : public Component {
    HAMROLL_COMPONENT(JointSetter)
public:
    // An angle taken modulo 360 into 0 .. 360, then values above 180 less a turn.
    static float Wrap(float angle);

    float WorldLower() const { return worldLower_; }
    float WorldUpper() const { return worldUpper_; }

    void Awake() override;
    void Update() override;

private:
    Ref<HingeJoint2D> joint_;
    float referenceAngle_ = 0;
    float worldLower_ = 0, worldUpper_ = 0;
};

}  // namespace hamroll
