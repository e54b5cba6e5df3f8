#pragma once
// One projectile of the bullet pool. Fired with a type, a speed, a direction (degrees, 0 along
// +x, counter-clockwise) and a position, it flies in a straight line, optionally under gravity
// and with per-frame friction, hurts the ball on contact (web types slow it instead), stops at
// terrain unless its type passes through, and goes back to its pool when it leaves the room,
// when its time limit runs out, or on BulletClear. Bullets are never destroyed.
//
// Per frame while flying, in this order: gravity (typed bullets with gravity), the room test,
// the contact test, friction.
//
// The template: a kinematic Rigidbody2D, a trigger BoxCollider2D, this component, and a child
// with the SpriteRenderer (turned to the flight direction). Authored values: "sprite" (child
// path of the sprite; the first sprite among the children when empty), "library" (catalogue
// resource path, default Bullets/BulletLibrary).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/EffectLibrary.h"
#include "game/monsters/ObstacleBase.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class BoxCollider2D;
class BulletPool;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

class BulletBase : public ObstacleBase {
    HAMROLL_COMPONENT(BulletBase)
public:
    static constexpr float maxDownwardSpeed = -20;
    static constexpr float gravity = -40;

    // Full launch: earlier removal timer stopped, impact effect NONE, the type's look and
    // physics applied (its time limit started), placed at `position`, flying.
    void Fire(BulletLibrary::BulletType type, float movespeed, float direction, Vector3 position);
    // Relaunch keeping the type, the timer and the impact effect.
    void Fire(float movespeed, float direction, Vector3 position);

    void SetSpeed(float value);
    void SetDirection(float value, bool isRelative);
    // Speed lost per frame; switches friction on.
    void SetFriction(float value);
    void SetOutsideDestroy(bool value) { isOutsideDestroy_ = value; }
    void SetEffectType(EffectLibrary::EffectType type) { destroyEffectType_ = type; }
    // The pool this bullet goes back to.
    void Register(BulletPool* pool);
    // Back to the pool: inactive, a child of the pool at its position, stopped. A second call
    // changes nothing.
    void ReturnToPool();

    BulletLibrary::BulletType currentType() const { return currentType_; }
    float currentSpeed() const { return currentSpeed_; }
    float currentDirection() const { return currentDirection_; }
    float friction() const { return friction_; }
    bool isFriction() const { return isFriction_; }
    bool isPassingGround() const { return isPassingGround_; }
    bool isHaveGravity() const { return isHaveGravity_; }
    bool isReturn() const { return isReturn_; }
    EffectLibrary::EffectType destroyEffect() const { return destroyEffectType_; }
    // The current velocity, units per second.
    Vector2 fireDirection() const { return fireDirection_; }
    SpriteRenderer* spriteRenderer() const;

    // The contact query of projectiles: the colliders on "Ground" and "Player" inside the box's
    // size (times its object's scale) at its object's position plus its offset, the box itself
    // among them.
    static void TouchGroundAndBall(const BoxCollider2D& box, std::vector<Collider2D*>& out);

    void Awake() override;
    void Update() override;
    void Load(JsonReader& in) override;

private:
    void Launch(float movespeed, float direction, Vector3 position);
    void ApplyType(BulletLibrary::BulletType type);
    void Recompute();
    void SetBodyVelocity();
    // True when the bullet hit something and went back to the pool.
    bool CheckContact();
    void ImpactEffect();
    Sequence RemovalTimer(float seconds);

    Ref<SpriteRenderer> spriteRenderer_;
    std::string spritePath_;
    std::string libraryPath_ = BulletLibrary::DefaultPath;
    std::shared_ptr<const BulletLibrary> library_;
    float friction_ = 0;
    float currentSpeed_ = 0;
    float currentDirection_ = 0;
    Ref<BulletPool> pool_;
    Vector2 fireDirection_;
    Ref<Rigidbody2D> rb2d_;
    bool isPassingGround_ = false;
    bool isHaveGravity_ = false;
    bool isFriction_ = false;
    RoomWrap cam_;  // the room's edges when the bullet has no pool
    Ref<BoxCollider2D> col_;
    EffectLibrary::EffectType destroyEffectType_ = EffectLibrary::EffectType::NONE;
    BulletLibrary::BulletType currentType_ = BulletLibrary::BulletType::CIRCLE_PASS;
    SequenceHandle removalTimer_;
    bool isOutsideDestroy_ = true;
    bool isReturn_ = true;
    std::vector<Collider2D*> hitCheck_;
};

}  // namespace hamroll
