#pragma once
// A boss's spinning bullet ring: a carrier whose spinning part holds eight CIRCLE_PASS bullets
// from the stage's pool. Fire bursts them outwards at speed 15 with friction 0.18 per frame
// (they stop after about 83 frames) and keeps them in the turning ring, travelling with the
// carrier and never removed at the room's edge; FireSpinbullet sends them off at speed 10
// without friction (removed at the edge, and the carrier goes home once none is left). The
// carrier goes home, taking its ring back to the pool, when it gets half a screen beyond the
// room. The spin stops while the game is paused. It waits at home, inactive, between shots.
//
// The template: a placed home object with the carrier as its child (a kinematic Rigidbody2D,
// a trigger BoxCollider2D, this component, and the spinning part). Authored value: "spinPart"
// (child path, default "SpinPart").
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/boss/BossProjectileHome.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class BoxCollider2D;
class BulletBase;
class Rigidbody2D;

class BossBullet_Spin : public Component {
    HAMROLL_COMPONENT(BossBullet_Spin)
public:
    static constexpr int RingCount = 8;
    static constexpr float RingSpeed = 15;
    static constexpr float RingFriction = 0.18f;
    static constexpr float LooseSpeed = 10;

    // A ring that slows to a halt and turns with the carrier, which flies at `speed` along
    // `direction` (degrees) from `position`; spin step 1 degree per frame.
    void Fire(float speed, float direction, Vector3 position);
    // A ring of free bullets spinning by `step` degrees a frame, the carrier keeping its last
    // velocity; the carrier goes home when the last bullet is gone.
    void FireSpinbullet(float step, Vector3 position);
    void SetSpeed(float value);
    void SetDirection(float value, bool isRelative);
    // Every ring bullet back to the pool; the carrier inactive, home, stopped.
    void ReturnToPool();

    bool IsFlying() const { return flying_; }
    float currentSpeed() const { return currentSpeed_; }
    float currentDirection() const { return currentDirection_; }
    float spinDirection() const { return spinDirection_; }
    Vector2 fireDirection() const { return fireDirection_; }
    const std::vector<Ref<BulletBase>>& bullets() const { return bullets_; }
    Transform* spinPart() const;
    GameObject* home() const { return home_.home(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Load(JsonReader& in) override;

private:
    void Launch(float step, Vector3 position);
    void FireRing(float speed, bool stopInRing);
    void Recompute();
    void ForgetReturned();
    void SetVelocity(Vector2 v);
    Sequence Spin(float step);
    Sequence Check();

    Ref<Rigidbody2D> rb2d_;
    Ref<GameObject> spinPart_;
    std::string spinPartPath_ = "SpinPart";
    Ref<BoxCollider2D> col_;
    RoomWrap cam_;
    BossProjectileHome home_;
    Vector2 fireDirection_;
    float currentSpeed_ = 0;
    float currentDirection_ = 0;
    float spinDirection_ = 0;
    SequenceHandle spinTask_, checkTask_;
    std::vector<Ref<BulletBase>> bullets_;
    bool flying_ = false;
};

}  // namespace hamroll
