/*
 * Turns a hinge's limits into world angles once, in Awake, and rewrites the relative limits
 * whenever the joint's reference angle differs from the last one seen.
 */
#include "game/objects/JointSetter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/HingeJoint2D.h"

namespace hamroll {

float JointSetter::Wrap(float angle) {
    // fmod keeps the sign, so -190 becomes 170 by the added turn, while 270 becomes -90.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    return a > 180 ? a - 360 : a;
}

void JointSetter::Awake() {
    joint_ = GetComponent<HingeJoint2D>();
    HingeJoint2D* j = joint_.Get();
    if (!j) {
        Log::Error("joint setter on \"", gameObject().name(), "\": no hinge joint on the object");
        return;
    }
    referenceAngle_ = j->referenceAngle();
    worldLower_ = referenceAngle_ + j->limits().min;
    worldUpper_ = referenceAngle_ + j->limits().max;
}

void JointSetter::Update() {
    HingeJoint2D* j = joint_.Get();
    if (!j || !j->isConnected()) return;
    const float reference = j->referenceAngle();
    if (reference == referenceAngle_) return;
    // World arc -20 to 40 at reference 50 becomes -70 to -10.
    j->SetLimits({Wrap(worldLower_ - reference), Wrap(worldUpper_ - reference)});
    referenceAngle_ = reference;
}

}  // namespace hamroll
