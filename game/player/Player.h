#pragma once
// The hamster in its ball: the one object the player steers, reached by every other part of a
// stage through GameCtrl::Current()->GetPlayer().
//
// Movement is the ball's own: each frame it turns the horizontal input (-1, 0, +1) into
// horizontal speed, applies its own gravity, finds ground, walls, one-way floors and moving
// platforms with box queries, wraps around the room's edges and bounces off monsters and
// launchers it lands on. The velocity it computes is handed to its physics body, which moves
// and resolves contacts. No input makes it jump.
//
// Life and status: damage with a spell of blinking invincibility, healing, death, resurrection,
// the boost of a full key chain, the slowing debuff, the trailing keys and sweat, the boss
// fight's cannon ammunition and the stage-clear pose. HP and the held keys themselves live in
// the StatusManager; the ball reports to it and reads it.
//
// Per frame (nothing while GameCtrl::IsPause): on the desktop path the keyboard/gamepad input
// step (CheckKeyInput), then CheckMovement, CheckOutside, CheckFootCollision. On the phone path
// the touch components call CheckMobileInput instead, in the same frame.
//
// Units: world units (one tile), seconds, units per second. Colours are 0..1 floats.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/RunParts.h"
#include "game/player/PlayerDef.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class Animator;
class BoxCollider2D;
class Collider2D;
class IKeyChain;
class Rigidbody2D;
class SpriteRenderer;

class Player : public Component, public IRunBall {
    HAMROLL_COMPONENT(Player)
public:
    Player();
    ~Player() override;

    // Registers the ball's components with the component registry, for templates: Player,
    // JoystickInput, UITouchMove, SwipeDetect, PlayerDebugKeys.
    static void RegisterComponent();

    // ---- movement and collision ----

    // Back to the start state: alive, not invincible, debuff and trailing keys cleared, object
    // active, velocity zero, unfrozen. Stage start and restart.
    void Refresh() override;
    // Frozen: the input step treats every value as 0 (gravity, ground, wrap and foot tests go
    // on). Freezing stops horizontal motion at once. The touch joystick is switched off while
    // frozen and on again after.
    void SetFreeze(bool value);
    // Places the ball at pos (a map's start point): not grounded, detached from any platform,
    // velocity zero.
    void WarpPosition(Vector2 pos);
    // Velocity zero.
    void Brake();
    // Vertical velocity for a jump of `height` units. Nothing in the game calls it.
    void Jump(float height);
    // The input step with a value from the touch components (-1, 0 or +1).
    void CheckMobileInput(float value);
    // The input step with the raw "Horizontal" axis (desktop path).
    void CheckKeyInput();
    // Top speed from the status rows, clamped to 9..14, minus the debuff, plus the boost while
    // the key chain is full; also sets the body's tint.
    void SpeedCalculate();

    // The steps of a frame, public so a headless harness can drive them one by one.
    void CheckMovement();
    void CheckOutside();
    float WrapLift(Vector3 at) const;
    void CheckFootCollision();
    // The collider found where the ball would be after one frame at (x, y) units per second,
    // on "Ground" and "Floor"; null when the place is free.
    Collider2D* CheckPlaceFree(float x, float y);
    void CheckGround();
    void CheckWallCollision();

    // ---- damage, buffs and life ----

    // Ignored while invincible. Otherwise: no-miss lost, red flash, HP down through the status
    // manager, damage sound, then death at HP 0 or a spell of invincibility.
    void GetDamage(int value);
    // HP up by value, at most to the maximum.
    void Heal(int value);
    // Dead: trailing keys cleared, object deactivated, game-over step. Held keys are kept.
    void Dead() override;
    // Back after a game over: active, trailing keys and apple restored, 2 HP, invincible.
    // The boost stays off until the chain fills again.
    void Resurrection() override;
    // Invincible and the hamster's "Clear" pose.
    void StageClear();
    void SetInvincible(bool value) { isInvincible = value; }
    // Extra top speed (units per second) that applies while the key chain is full.
    void SetBoostBuff(int speed) override;
    // Extra seconds of invincibility after every hit, with a green tint.
    void SetInvincibleBuff(int seconds) override;
    // Slows the ball by `debuff` for `seconds`; a new hit restarts the time and replaces the
    // amount.
    void SetSpeedDebuff(float debuff, float seconds);
    void ResetDebuff();
    // One more trailing key (a key was picked up).
    void AddKeyEffect() override;
    void AddKeyEffects(int count);
    // Trailing keys, apple and sweat hidden; boost off.
    void ClearKeyEffect() override;
    void VisibleSweatEffect(bool value) override;
    // The boss fight's cannon ammunition: the apple trails the ball while it is carried.
    void SetCannonBullet(bool value);

    // ---- read-only state ----

    bool IsDead() const { return isDead_; }
    bool IsGrounded() const { return isGrounded_; }
    // Falling and not grounded: the ball can press or stomp what it lands on.
    bool IsJumpAvailable() const { return velocity_.y < 0 && !isGrounded_; }
    bool IsDownward() const { return velocity_.y < 0; }
    bool IsGetBullet() const { return isGetCannonBullet; }
    // World position of the foot marker (the ball's own position when it has none).
    Vector2 FootPoint() const;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    float speed() const { return speed_; }
    float acceleration() const { return acceleration_; }
    float deceleration() const { return deceleration_; }
    float gravity() const { return def_.gravity; }
    float maxDownwardSpeed() const { return def_.maxDownwardSpeed; }
    float jumpValue() const { return def_.jumpValue; }
    float invincibleTime() const { return def_.invincibleTime; }
    float extendedInvincibleTime() const { return extendedInvincibleTime_; }
    bool isBoost() const { return isBoost_; }
    float boostSpeed() const { return boostSpeed_; }
    float debuffSpeed() const { return debuffSpeed_; }
    bool isFreeze() const { return isFreeze_; }
    float inputX() const { return inputX_; }
    const PlayerDef& Def() const { return def_; }
    Color bodyColor() const { return bodyColor_; }
    Color debuffColor() const { return def_.debuffColor; }
    Vector2 colliderSize() const { return colliderSize_; }
    Vector3 newPosition() const { return newPosition_; }
    Vector2 screenPointPos() const { return screenPointPos_; }

    // Authored parts (set by the template; tests may set them directly).
    GameObject* hamsterBody() const { return hamsterBody_.Get(); }
    Animator* orbcase() const;
    GameObject* hamsterFoot() const { return hamsterFoot_.Get(); }
    IKeyChain* keyEffect() const;
    GameObject* sweatEffect() const { return sweatEffect_.Get(); }
    SpriteRenderer* bodyRenderer() const;
    Animator* animator() const;
    SpriteRenderer* ren() const;
    BoxCollider2D* col() const;
    Rigidbody2D* rb2d() const;
    void SetKeyEffect(Component* chain);  // a component that implements IKeyChain, or null
    // Sets the authored parts directly (code-built balls and tests); `ren` follows hamsterBody.
    void SetParts(GameObject* hamsterBody, Animator* orbcase, GameObject* hamsterFoot, GameObject* sweat,
                  SpriteRenderer* bodyRenderer);

    // The animation sets of a hamster's colours and of a ball's look, by table unique index,
    // from GameData's hamster and ball catalogues; "" for an index they do not list.
    static std::string HamsterAnimationSet(int uniqueIndex);
    static std::string BallAnimationSet(int uniqueIndex);

    // Set and cleared from outside too: the stage builder makes the ball invincible during a
    // door entry and the map change; the boss water cannon clears the ammunition.
    bool isInvincible = false;
    bool isGetCannonBullet = false;

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;
    // Authored values: "hamsterBody", "orbcase", "hamsterFoot", "keyEffect", "sweatEffect",
    // "bodyRenderer" (child paths from the ball) and the tunables of PlayerDef by their names.
    void Load(JsonReader& in) override;

private:
    void Initialize();
    void SetDeceleration();
    void InputStep(float value);
    void SetAnimatorBool(Animator* target, const char* name, bool value);
    void LoseGround();
    void Detach();
    void ApplyBodyColor(Color c);
    void ResolveAuthoredParts();
    void StartInvincible();
    Sequence Invincible();
    Sequence SlowDown(float debuff, float seconds);
    // What the ball landed on: a monster test, else a launcher test.
    bool CheckMonsterStomp(Collider2D& other, bool& bounce, bool& hurt);
    bool CheckJumpObjectStomp(Collider2D& other, bool& bounce);

    // Authored references, by child path until resolved at Awake.
    std::string hamsterBodyPath_, orbcasePath_, hamsterFootPath_, keyEffectPath_, sweatEffectPath_,
        bodyRendererPath_;
    Ref<GameObject> hamsterBody_;
    Ref<Animator> orbcase_;
    Ref<GameObject> hamsterFoot_;
    Ref<Component> keyEffect_;
    Ref<GameObject> sweatEffect_;

    PlayerDef def_;
    // The running values: the top speed with its buffs, the grip after the world's factor.
    float speed_ = PlayerDef{}.speed;
    float acceleration_ = PlayerDef{}.acceleration;
    float deceleration_ = PlayerDef{}.deceleration;
    Ref<SpriteRenderer> bodyRenderer_;
    Color bodyColor_ = Color::White();
    bool isBoost_ = false;
    float boostSpeed_ = 0;
    float extendedInvincibleTime_ = 0;
    float debuffSpeed_ = 0;

    RoomWrap room_;  // the main camera and the camera fitter, for the wrap
    Ref<BoxCollider2D> col_;
    Vector2 velocity_;
    Ref<Animator> animator_;
    Ref<SpriteRenderer> ren_;
    Ref<Rigidbody2D> rb2d_;
    Vector2 colliderSize_{1, 1};
    bool isFreeze_ = false;
    bool isDead_ = false;
    float inputX_ = 0;
    Ref<Collider2D> wallChecker_;
    Ref<Collider2D> hits_;
    Vector2 screenPointPos_;
    std::vector<Collider2D*> hit_;
    Vector3 newPosition_;
    bool isGrounded_ = false;
    SequenceHandle currentBuff_;
    bool decelerationSet_ = false;
};

}  // namespace hamroll
