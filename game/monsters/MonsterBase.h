#pragma once
// The common body of every monster: a walker or flyer with its own gravity, ledge and wall
// tests, the screen wrap, a health count, death with its effects, and the key it carries. Each
// monster placed in a map carries one of the map's keys (IMapKey), so the stage builder counts it
// as a key; monsters enlist with StageObjects as MonsterBase.
//
// Per frame (Update): flyers move by (hspeed, vspeed); everything else runs the gravity move
// (turn at ledges for MoveWithAvoidCliff, fall, ground test, clamp); then the screen wrap and
// the wall test (push out of a wall and turn). The velocity goes to the physics body, which is
// meant to be dynamic with no gravity of its own, so solid ground stops it.
//
// A kind derives from this, calls Start() first in its own Start, and runs its behaviour as a
// sequence through DoCoroutine; walking, gravity, wrap and death stay here.
//
// The ball decides a stomp (IStompable): it compares velocityCalculatedYPos with its own foot
// and calls CheckDead.
//
// Units: world units, seconds, units per second; gravity in units per second squared.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/EffectLibrary.h"
#include "game/monsters/ObstacleBase.h"
#include "game/player/PlayerLinks.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class Animator;
class BulletBase;
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

class MonsterBase : public ObstacleBase, public IStompable, public IMapKey {
    HAMROLL_COMPONENT(MonsterBase)
public:
    enum class MoveType : int { NotMove = 0, MoveWithAvoidCliff = 1, MoveFree = 2, Fly = 3 };

    // A monster carries its key from the start: one stomped in the frame it appears, before its
    // Start, must still pay it, or its map's door could never open.
    MonsterBase() { IsKey = true; }

    // False: IsKey follows the authored default at Start. SetKeyCreate overrides it for good.
    void SetKeyCreate(bool value);
    void SetHorizontalSpeed(float value) { hspeed_ = value; }
    // A stomp landed: a steppable monster loses 1 health and dies at 0 or less.
    void CheckDead() override;
    // Dust, sound, the key (to the ball, or left in the map when the ball is full), the kill
    // counter; then gone, or a harmless corpse.
    virtual void Dead();
    // Collider on or off (a buried or dead monster is off).
    void ActiveCollision(bool value);
    // Replaces the running behaviour sequence with this one.
    void DoCoroutine(Sequence task);
    // Stops the running behaviour sequence.
    void StopAct();
    // Its height one frame earlier: position y - velocity y x frame time.
    float velocityCalculatedYPos() const override;

    // The steps of a frame, public so a headless harness can drive them.
    void GravityMove();
    void MoveNonGravity();
    void CheckOutside();
    void CheckWallCollision();
    // The Ground or Floor collider a box of the collider's size would overlap after one frame
    // at (x, y) units per second; null when free or while the collider is off.
    Collider2D* CheckPlaceFree(float x, float y);
    void CheckGround();
    // No ground below the leading edge for speed s within the collider's height.
    bool CheckCliff(float s);

    MoveType moveType() const { return moveType_; }
    void SetMoveType(MoveType type) { moveType_ = type; }
    float horizontalSpeed() const { return hspeed_; }
    float verticalSpeed() const { return vspeed_; }
    void SetVerticalSpeed(float value) { vspeed_ = value; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool isSteppable() const { return isSteppable_; }
    void SetSteppable(bool value) { isSteppable_ = value; }
    bool isCorpseRemain() const { return isCorpseRemain_; }
    void SetCorpseRemain(bool value) { isCorpseRemain_ = value; }
    float gravity() const { return gravity_; }
    void SetGravity(float value) { gravity_ = value; }
    float jumpAmount() const { return jumpAmount_; }
    bool IsGrounded() const { return isGrounded_; }
    // Ground within a twentieth of a unit on the side its gravity pulls to. Steadier than
    // IsGrounded, which a monster resting on the ground loses every other frame or so (the
    // physics engine keeps the body a hair above the ground).
    bool StandsOnGround();
    bool isTouchGround() const { return isTouchGround_; }
    bool IsDead() const { return isDead_; }
    BoxCollider2D* col() const;
    Animator* anim() const;
    GameObject* holdKey() const { return holdKey_.Get(); }
    SpriteRenderer* ren() const;

    // Stomps it can take; it dies when this reaches 0 or less.
    int Health = 1;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Authored values: "moveType" ("NotMove", "MoveWithAvoidCliff", "MoveFree", "Fly"),
    // "isSteppable", "isCorpseRemain", "hspeed", "vspeed", "gravity", "maxDownwardSpeed",
    // "jumpAmount", "Health", and child paths "holdKey" (the key left when the ball is full),
    // "anim" (the object with the animation; this one when empty).
    void Load(JsonReader& in) override;

protected:
    Vector2 ColliderSize() const;
    Vector2 ColliderCenter() const;
    void Face(float direction);
    // The sprite faces right (x scale exactly 1); kinds that aim by their facing ask this.
    bool FacesRight() const;
    // The child at an authored path; null (and one log line) when there is none, null for "".
    GameObject* Child(const std::string& path) const;
    // Animation parameters, when the monster has an animation.
    void Trigger(const char* name);
    void AnimBool(const char* name, bool value);
    // One bullet from the stage's pool; null without one.
    BulletBase* Shoot(BulletLibrary::BulletType type, float speed, float direction, Vector3 from);
    // One effect from the stage's effects, when there are any.
    void Effect(EffectLibrary::EffectType type, Vector3 at);

    Ref<Animator> anim_;
    Ref<GameObject> holdKey_;
    MoveType moveType_ = MoveType::MoveWithAvoidCliff;
    bool isSteppable_ = true;
    bool isCorpseRemain_ = false;
    float hspeed_ = 0;
    float vspeed_ = 0;
    float gravity_ = -30;
    float maxDownwardSpeed_ = -20;
    float jumpAmount_ = 10;
    Vector2 velocity_;
    Ref<BoxCollider2D> col_;
    Ref<Rigidbody2D> rb2d_;
    Ref<SpriteRenderer> ren_;
    RoomWrap room_;
    bool isGrounded_ = true;
    bool isTouchGround_ = false;
    bool isModify_ = false;
    bool isDead_ = false;
    Ref<Collider2D> hitWall_;
    Ref<Collider2D> placeFreeHits_;
    SequenceHandle currentTask_;
    Vector2 screenPointPos_;
    Vector3 newPosition_;

private:
    std::string holdKeyPath_, animPath_;
};

}  // namespace hamroll
