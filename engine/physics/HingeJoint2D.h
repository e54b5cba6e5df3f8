#pragma once
// Pins its object's Rigidbody2D to a point: to `connectedBody`, or to the world when there is
// none, letting it turn about the anchor, optionally within angle limits.
// Angles are degrees. The joint angle is the body's turn relative to the connected body since
// the joint was made, minus `referenceAngle` (the relative angle at that moment); the limits
// apply to it. The joint is made at the first physics step after both bodies exist and made
// again when either body is replaced, which renews referenceAngle.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2RevoluteJoint;

namespace hamroll {

class Rigidbody2D;

struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    bool operator==(const JointAngleLimits2D&) const = default;
};

class HingeJoint2D : public Component {
    HAMROLL_COMPONENT(HingeJoint2D)
public:
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // In the object's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // In the connected body's local space (world space without one). With
    // autoConfigureConnectedAnchor (default) it is worked out from `anchor` when the joint is made.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    // A max below min is read as the arc from min going counter-clockwise to max: max is raised
    // by whole turns until it is not below min.
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);

    float referenceAngle() const;
    float jointAngle() const;
    float jointSpeed() const;  // degrees per second
    bool isConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    // Authored values: "anchor", "connectedAnchor" {x,y}, "autoConfigureConnectedAnchor",
    // "enableCollision", "useLimits", "limits" {"min","max"}, "connectedBody" (the path of an
    // object below this object's root, as Transform::Find reads it).
    void Load(JsonReader& in) override;

private:
    friend class PhysicsWorld;
    void Changed();

    Ref<Rigidbody2D> connectedBody_;
    std::string connectedPath_;
    Vector2 anchor_, connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    float referenceAngle_ = 0;

    b2RevoluteJoint* joint_ = nullptr;
    bool dirty_ = true;
    bool limitsDirty_ = true;
};

}  // namespace hamroll
