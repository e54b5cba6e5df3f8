/*
 * Carries a ring of pooled bullets and turns its spinning part. Fire and FireSpinbullet both go
 * through Launch, which leaves home and starts the Spin sequence, and FireRing, which takes the
 * bullets from the pool. A ring from Fire ends when Update finds the carrier far outside or its
 * home lost; one from FireSpinbullet also ends when Check finds no bullets left. Both ways lead to
 * ReturnToPool, which stops the sequences and gives back the bullets still listed.
 */
#include "game/boss/BossBullet_Spin.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossDeviceSupport.h"
#include "game/core/MathExtension.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletBase.h"

namespace hamroll {

void BossBullet_Spin::Load(JsonReader& in) { in.Read("spinPart", spinPartPath_); }

void BossBullet_Spin::Awake() {
    StageObjects::Enlist(this);
    rb2d_ = GetComponent<Rigidbody2D>();
    col_ = GetComponent<BoxCollider2D>();
    // A wrong path is only logged: the carrier still flies and fires, but nothing turns and its
    // bullets are not attached.
    if (Transform* part = transform().Find(spinPartPath_)) spinPart_ = &part->gameObject();
    else Log::Error("spin bullet \"", gameObject().name(), "\": spin part \"", spinPartPath_, "\" is not a child");
    home_.Remember(transform());
    if (!flying_) ReturnToPool();
}

void BossBullet_Spin::OnDestroy() {
    // Bullets still riding on the ring go back to the pool rather than die with it.
    ForgetReturned();
    for (const Ref<BulletBase>& b : bullets_)
        if (BulletBase* bullet = b.Get()) bullet->ReturnToPool();
    StageObjects::Delist(this);
}

Transform* BossBullet_Spin::spinPart() const {
    GameObject* part = spinPart_.Get();
    return part ? &part->transform() : nullptr;
}

void BossBullet_Spin::SetVelocity(Vector2 v) {
    fireDirection_ = v;
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity(v);
}

void BossBullet_Spin::Recompute() { SetVelocity(MathExtension::Lengthdir_xy(currentSpeed_, currentDirection_)); }

void BossBullet_Spin::SetSpeed(float value) {
    currentSpeed_ = value;
    Recompute();
}

// A relative value adds to the current direction: 350 plus 20 gives 370, which is not wrapped but
// points the same way as 10.
void BossBullet_Spin::SetDirection(float value, bool isRelative) {
    currentDirection_ = isRelative ? currentDirection_ + value : value;
    Recompute();
}

void BossBullet_Spin::Launch(float step, Vector3 position) {
    home_.Remember(transform());
    flying_ = true;
    spinDirection_ = 0;
    // Turned back to zero before FireRing attaches bullets, so each ring starts from the same
    // angle.
    if (Transform* part = spinPart()) part->SetLocalRotation(Quaternion::Euler(0, 0, 0));
    gameObject().SetActive(true);
    if (spinTask_) StopSequence(spinTask_);
    spinTask_ = StartSequence(Spin(step));
    home_.Leave(transform());
    transform().SetPosition(position);
}

// The bullets leave 45 degrees apart, from 0 to 315. When the pool gives none, that place stays
// empty, so a ring can have fewer than eight.
void BossBullet_Spin::FireRing(float speed, bool stopInRing) {
    const Vector3 at = transform().position();
    Transform* part = spinPart();
    for (int i = 0; i < RingCount; ++i) {
        BulletBase* bullet = BossDevice::Shoot(BulletLibrary::BulletType::CIRCLE_PASS, speed, 45.0f * static_cast<float>(i), at);
        if (!bullet) continue;
        if (stopInRing) {
            bullet->SetFriction(RingFriction);
            if (part) bullet->transform().SetParent(part, true);
            // Otherwise bullets would drop out of the ring at the room's edge while the carrier
            // flies on.
            bullet->SetOutsideDestroy(false);
        }
        bullets_.emplace_back(bullet);
    }
}

void BossBullet_Spin::Fire(float speed, float direction, Vector3 position) {
    Launch(1, position);
    currentSpeed_ = speed;
    currentDirection_ = direction;
    Recompute();
    FireRing(RingSpeed, true);
}

void BossBullet_Spin::FireSpinbullet(float step, Vector3 position) {
    // ReturnToPool zeroes this velocity, so a carrier launched from home stands still unless
    // SetSpeed or SetDirection gave it one since.
    const Vector2 keep = fireDirection_;
    Launch(step, position);
    if (checkTask_) StopSequence(checkTask_);
    // Check waits 0.1 seconds before its first look, by which time FireRing below has filled the
    // list; an empty list would send the carrier home.
    checkTask_ = StartSequence(Check());
    SetVelocity(keep);
    FireRing(LooseSpeed, false);
}

Sequence BossBullet_Spin::Spin(float step) {
    for (;;) {
        co_await WaitEndOfFrame();
        if (BossDevice::IsPause()) continue;
        spinDirection_ += step;
        // With a step of 1 the angle reaches 359, and the next frame's 360 becomes 0.
        if (spinDirection_ > 359) spinDirection_ = 0;
        if (Transform* part = spinPart()) part->SetLocalRotation(Quaternion::Euler(0, 0, spinDirection_));
    }
}

Sequence BossBullet_Spin::Check() {
    for (;;) {
        co_await WaitSeconds(0.1f);
        ForgetReturned();
        if (bullets_.empty()) {
            // This also stops the sequence it is called from, so nothing but the co_return may
            // follow.
            ReturnToPool();
            co_return;
        }
    }
}

void BossBullet_Spin::ReturnToPool() {
    // Bullets already back in the pool are dropped first, so the loop doesn't return them a second
    // time.
    ForgetReturned();
    for (const Ref<BulletBase>& b : bullets_)
        if (BulletBase* bullet = b.Get()) bullet->ReturnToPool();
    bullets_.clear();
    flying_ = false;
    if (spinTask_) StopSequence(spinTask_);
    if (checkTask_) StopSequence(checkTask_);
    spinTask_ = checkTask_ = {};
    SetVelocity({0, 0});
    gameObject().SetActive(false);
    home_.Return(transform());
}

// A ring bullet that went back to the pool (it hit the ball, left the room, was cleared) is no
// longer the ring's: the pool may fire it again for someone else.
void BossBullet_Spin::ForgetReturned() {
    // Also drops Refs whose bullet no longer exists.
    std::erase_if(bullets_, [](const Ref<BulletBase>& b) { return !b || b->isReturn(); });
}

void BossBullet_Spin::Update() {
    if (!flying_) return;
    ForgetReturned();
    if (home_.IsLost()) {
        ReturnToPool();
        return;
    }
    if (cam_.Measure(transform().position())) {
        const Vector2 screen = cam_.ScreenSize();
        // The margin of half a screen on each axis keeps the carrier flying while part of its ring
        // may still be in view.
        if (cam_.IsOutside(screen * 0.5f)) ReturnToPool();
    }
}

}  // namespace hamroll
