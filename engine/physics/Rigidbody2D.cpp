/*
 * Keeps a body's settings and passes them on to a Box2D body while body_ is set. Most setters
 * store the value and raise dirty flags through PropertiesChanged, whereas velocities are also
 * written straight to the body. MovePosition, MoveRotation and AddForce only record requests in
 * fields open to PhysicsWorld. Getters for motion prefer the live body and otherwise fall back to
 * the stored value or the transform. Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <string>

#include <box2d/b2_body.h>

#include "engine/physics/PhysicsWorld.h"

namespace hamroll {

// The flag is raised even without a body, so a change made before one exists is not lost.
void Rigidbody2D::PropertiesChanged() {
    propertiesDirty_ = true;
    if (body_) PhysicsWorld::Get().MarkDirty();
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // In Box2D only dynamic bodies carry mass, so a new type outdates the mass as well.
    massDirty_ = true;
    PropertiesChanged();
}

Vector2 Rigidbody2D::velocity() const {
    if (body_) {
        // Gravity and contacts change the body's velocity during a step, so velocity_ may be out
        // of date while a body exists.
        const b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_ && bodyType_ != BodyType::Static) {
        body_->SetLinearVelocity({velocity.x, velocity.y});
        // A zero velocity does not wake a sleeping body, so a game may set it every frame and
        // still let the body rest.
        if (velocity.SqrMagnitude() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ && bodyType_ != BodyType::Static) {
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    PropertiesChanged();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses become 1e-4 here, whereas Load reports them and keeps the old mass.
    mass_ = std::max(1e-4f, mass);
    massDirty_ = true;
    PropertiesChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // Box2D's mass data includes rotational inertia, which fixed rotation sets to zero.
    massDirty_ = true;
    PropertiesChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    PropertiesChanged();
    // PropertiesChanged does not notify the world while body_ is null, so this call makes sure the
    // switch is noticed then too.
    PhysicsWorld::Get().MarkDirty();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    PropertiesChanged();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    PropertiesChanged();
}

Vector2 Rigidbody2D::position() const {
    if (body_) {
        const b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return transform().position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().rotation().AngleZDegrees();
}

// A later call replaces an earlier pending target, whereas AddForce adds up: (1, 0) and then (0,
// 2) in the same mode leave (1, 2) pending.
void Rigidbody2D::MovePosition(Vector2 position) {
    hasMove_ = true;
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) pendingForce_ += force;
    else pendingImpulse_ += force;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void Rigidbody2D::Load(JsonReader& in) {
    std::string type;
    if (in.Read("bodyType", type) && !type.empty()) {
        if (type == "Dynamic") bodyType_ = BodyType::Dynamic;
        else if (type == "Kinematic") bodyType_ = BodyType::Kinematic;
        else if (type == "Static") bodyType_ = BodyType::Static;
        else in.Fail("bodyType", "must be \"Dynamic\", \"Kinematic\" or \"Static\", not \"" + type + "\"");
    }
    in.Read("gravityScale", gravityScale_);
    // Read into a local so that a rejected value never reaches mass_.
    float mass = mass_;
    in.Read("mass", mass);
    if (mass <= 0) in.Fail("mass", "must be positive");
    else mass_ = mass;
    in.Read("freezeRotation", freezeRotation_);
    in.Read("simulated", simulated_);
    in.Read("drag", drag_);
    in.Read("angularDrag", angularDrag_);
    drag_ = std::max(0.0f, drag_);
    angularDrag_ = std::max(0.0f, angularDrag_);
    // Loading writes the fields directly instead of through the setters, so the flags are raised
    // once here for all of them.
    massDirty_ = true;
    PropertiesChanged();
}

}  // namespace hamroll
