/*
 * Holds a hinge's settings and tells the physics world when they change; no setter touches the
 * joint itself. Two flags separate the work: dirty_ covers what the joint is built from,
 * limitsDirty_ the limits alone. The angle getters read the live joint, converting radians to
 * degrees.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/b2_revolute_joint.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hamroll {

void HingeJoint2D::Changed() {
    dirty_ = true;
    PhysicsWorld::Get().MarkDirty();
}

// Drops the authored path, so it cannot compete with a body set here, null included.
void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedPath_.clear();
    Changed();
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Changed();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Changed();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    Changed();
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Changed();
}

// Bypasses Changed() so that dirty_ stays as it was and only the limits are flagged.
void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    limitsDirty_ = true;
    PhysicsWorld::Get().MarkDirty();
}

// Min 170 with max -170 is stored as 170 to 190, an arc of 20 degrees.
void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    // An arc that crosses the half turn comes in as max < min; keep it as the same arc.
    while (limits.max < limits.min) limits.max += 360;
    limits_ = limits;
    limitsDirty_ = true;
    PhysicsWorld::Get().MarkDirty();
}

// Without a joint this falls back to the stored angle, while jointAngle and jointSpeed give 0.
float HingeJoint2D::referenceAngle() const { return joint_ ? joint_->GetReferenceAngle() * Mathf::Rad2Deg : referenceAngle_; }

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * Mathf::Rad2Deg : 0; }

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * Mathf::Rad2Deg : 0; }

void HingeJoint2D::OnEnable() {
    dirty_ = true;
    PhysicsWorld::Get().Register(*this);
}

void HingeJoint2D::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void HingeJoint2D::Load(JsonReader& in) {
    // A missing key or a malformed value leaves the field as it was; only the malformed one is
    // reported.
    auto vec = [&in](const char* name, Vector2& field) {
        const Json* v = in.Get(name);
        if (!v) return;
        if (!v->is_object() || !v->contains("x") || !v->contains("y") || !(*v)["x"].is_number() || !(*v)["y"].is_number())
            in.Fail(name, "must be {\"x\": number, \"y\": number}");
        else
            field = {(*v)["x"].get<float>(), (*v)["y"].get<float>()};
    };
    vec("anchor", anchor_);
    vec("connectedAnchor", connectedAnchor_);
    in.Read("autoConfigureConnectedAnchor", autoConfigure_);
    in.Read("enableCollision", enableCollision_);
    in.Read("useLimits", useLimits_);
    if (in.Has("limits")) {
        JsonReader l = in.Child("limits");
        // Starts from the current limits, so a lone "min" keeps the old max: min 400 against the
        // default 359 ends as 400 to 719.
        JointAngleLimits2D limits = limits_;
        l.Read("min", limits.min);
        l.Read("max", limits.max);
        SetLimits(limits);
    }
    // Written directly, since SetConnectedBody would clear the path.
    in.Read("connectedBody", connectedPath_);
    Changed();
}

}  // namespace hamroll
