#pragma once
// A physics body for its object. Dynamic bodies are moved by the simulation (gravity times
// `gravityScale`, contacts); kinematic bodies move only by the velocity the game sets and
// push dynamic bodies without being pushed; static bodies do not move. The game usually sets
// `velocity` every frame and lets the step resolve contacts.
//
// Transforms and bodies are kept in step by the physics world: moving the transform teleports
// the body at the next step, and after a step the transform takes the body's position and
// rotation. A body under the object of a kinematic body is carried along by that body's motion
// (a ball riding a moving platform), in addition to its own.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;

namespace hamroll {

class Rigidbody2D : public Component {
    HAMROLL_COMPONENT(Rigidbody2D)
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class ForceMode2D { Force, Impulse };

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // Units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }  // default 1
    void SetGravityScale(float scale);
    float mass() const { return mass_; }  // default 1
    void SetMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated takes no part in contacts or queries (nor do its colliders).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // default 0.05
    void SetAngularDrag(float drag);

    // The body's position and rotation (degrees) in the world.
    Vector2 position() const;
    float rotation() const;
    // Moves the body to the point over the next step, pushing what is in the way (kinematic
    // platforms use it); the velocity it had is restored after that step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    // Authored values: "bodyType" ("Dynamic", "Kinematic", "Static"), "gravityScale", "mass",
    // "freezeRotation", "simulated", "drag", "angularDrag".
    void Load(JsonReader& in) override;

private:
    friend class PhysicsWorld;
    void PropertiesChanged();

    BodyType bodyType_ = BodyType::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    b2Body* body_ = nullptr;
    bool propertiesDirty_ = true;
    bool massDirty_ = true;
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0;
    Vector3 writtenPosition_;
    Quaternion writtenRotation_;
    std::uint64_t seenTransform_ = 0;  // the transform's world version the world last matched
    Vector2 pendingForce_, pendingImpulse_;
};

}  // namespace hamroll
