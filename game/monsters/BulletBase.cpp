/*
 * Moves a projectile through its flight, from launch to its return to the pool. Both Fire
 * overloads end in Launch, which sets position and velocity and clears isReturn_; Update then
 * advances the flight until the room test, a contact or the removal timer calls ReturnToPool.
 * Speed and direction are kept as separate values, and fireDirection_ is the velocity built from
 * them and pushed to the rigidbody. ReturnToPool also clears friction and the timer, so the next
 * shot does not inherit them.
 */
#include "game/monsters/BulletBase.h"

#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameCtrl.h"
#include "game/core/MathExtension.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"
#include "game/player/Player.h"

namespace hamroll {

namespace {
// Null when no GameCtrl is current; callers then skip the effect and carry on.
EffectManager* Effects() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetEffectManager() : nullptr;
}
}  // namespace

void BulletBase::Load(JsonReader& in) {
    in.Read("sprite", spritePath_);
    in.Read("library", libraryPath_);
}

void BulletBase::Awake() {
    rb2d_ = GetComponent<Rigidbody2D>();
    col_ = GetComponent<BoxCollider2D>();
    if (!spritePath_.empty()) {
        Transform* t = transform().Find(spritePath_);
        if (!t) Log::Error("bullet \"", gameObject().name(), "\": sprite \"", spritePath_, "\" is not a child");
        spriteRenderer_ = t ? t->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    } else {
        spriteRenderer_ = GetComponentInChildren<SpriteRenderer>(true);
    }
    // May be null when the catalogue cannot be loaded; ApplyType then records the type and changes
    // nothing else.
    library_ = BulletLibrary::Load(libraryPath_);
}

SpriteRenderer* BulletBase::spriteRenderer() const { return spriteRenderer_.Get(); }

void BulletBase::Register(BulletPool* pool) { pool_ = pool; }

// The old timer has to be stopped before ApplyType, which may start a new one; left running, it
// would cut the new flight short. The impact effect is reset here too, so SetEffectType must be
// called after this, not before.
void BulletBase::Fire(BulletLibrary::BulletType type, float movespeed, float direction, Vector3 position) {
    if (removalTimer_) StopSequence(removalTimer_);
    removalTimer_ = {};
    destroyEffectType_ = EffectLibrary::EffectType::NONE;
    currentSpeed_ = movespeed;
    currentDirection_ = direction;
    if (SpriteRenderer* r = spriteRenderer_.Get()) r->transform().SetLocalRotation(Quaternion::Euler(0, 0, direction));
    gameObject().SetActive(true);
    ApplyType(type);
    Launch(movespeed, direction, position);
}

// Leaves removalTimer_ alone, so a limit already running keeps counting from the earlier shot.
void BulletBase::Fire(float movespeed, float direction, Vector3 position) {
    currentSpeed_ = movespeed;
    currentDirection_ = direction;
    if (SpriteRenderer* r = spriteRenderer_.Get()) r->transform().SetLocalRotation(Quaternion::Euler(0, 0, direction));
    gameObject().SetActive(true);
    Launch(movespeed, direction, position);
}

void BulletBase::ApplyType(BulletLibrary::BulletType type) {
    currentType_ = type;
    const BulletLibrary::BulletLibraryContent* entry = library_ ? library_->GetBullet(type) : nullptr;
    if (!entry) return;
    if (SpriteRenderer* r = spriteRenderer_.Get()) {
        const auto& sprites = entry->bulletSprites;
        // Indexing is sound because Parse rejects entries without a sprite, so the list holds at
        // least one.
        r->SetSprite(sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))]);
    }
    isPassingGround_ = entry->IsPassingGround;
    isHaveGravity_ = entry->IsGravity;
    if (Rigidbody2D* rb = rb2d_.Get())
        rb->SetBodyType(isHaveGravity_ ? Rigidbody2D::BodyType::Dynamic : Rigidbody2D::BodyType::Kinematic);
    // A limit of 0 or less starts no timer, leaving the room test and contacts to end the flight.
    if (entry->TimeLimit > 0) removalTimer_ = StartSequence(RemovalTimer(entry->TimeLimit));
}

void BulletBase::Launch(float movespeed, float direction, Vector3 position) {
    transform().SetPosition(position);
    fireDirection_ = MathExtension::Lengthdir_xy(movespeed, direction);
    SetBodyVelocity();
    // Set again on every launch, so SetOutsideDestroy(false) only holds when called after Fire.
    isOutsideDestroy_ = true;
    isReturn_ = false;
}

void BulletBase::SetSpeed(float value) {
    currentSpeed_ = value;
    Recompute();
}

// The angle is not wrapped: 350 with a relative 20 is stored as 370, the same heading.
void BulletBase::SetDirection(float value, bool isRelative) {
    currentDirection_ = isRelative ? currentDirection_ + value : value;
    Recompute();
}

void BulletBase::SetFriction(float value) {
    friction_ = value;
    isFriction_ = true;
}

// Rebuilds the velocity from the stored speed and angle; speed 10 at 90 degrees gives roughly (0,
// 10).
void BulletBase::Recompute() {
    fireDirection_ = MathExtension::Lengthdir_xy(currentSpeed_, currentDirection_);
    SetBodyVelocity();
}

void BulletBase::SetBodyVelocity() {
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity(fireDirection_);
}

Sequence BulletBase::RemovalTimer(float seconds) {
    co_await WaitSeconds(seconds);
    // The handle is dropped first, so ReturnToPool does not try to stop the very sequence it is
    // being called from. The effect comes before the return because returning moves the bullet to
    // the pool's position.
    removalTimer_ = {};
    if (EffectManager* effects = Effects()) effects->GetEffect(EffectLibrary::EffectType::DUST_SMALL, transform().position());
    ReturnToPool();
}

void BulletBase::Update() {
    // True from construction until the first Launch, so a bullet that was never fired does nothing
    // here.
    if (isReturn_) return;
    const float dt = Time::deltaTime();
    // The limit is tested before the step, so the last step can overshoot it: with dt 0.02 each
    // step is -0.8, and -19.9 becomes -20.7, after which no more is added.
    if (isHaveGravity_ && fireDirection_.y > maxDownwardSpeed) {
        fireDirection_.y += gravity * dt;
        SetBodyVelocity();
    }
    // Pooled bullets share the pool's room measurement; cam_ serves only a bullet without a pool.
    // IsOutside is consulted only once Measure has succeeded, so a failed measurement keeps the
    // bullet flying.
    RoomWrap& room = pool_ ? pool_->Room() : cam_;
    if (isOutsideDestroy_ && room.Measure(transform().position()) && room.IsOutside()) {
        ReturnToPool();
        return;
    }
    if (CheckContact()) return;
    if (isFriction_) {
        // The loss is per frame and not scaled by dt. Speed 5 with friction 2 runs 5, 3, 1, 0, and
        // the frame after that switches friction off.
        if (currentSpeed_ > 0) {
            // Never below 0: a last step past zero would send the bullet backwards.
            currentSpeed_ = currentSpeed_ > friction_ ? currentSpeed_ - friction_ : 0.0f;
        } else {
            isFriction_ = false;
            friction_ = 0;
            currentSpeed_ = 0;
        }
        Recompute();
    }
}

bool BulletBase::CheckContact() {
    BoxCollider2D* c = col_.Get();
    if (!HAMROLL_ENSURE(c, "bullet without a BoxCollider2D on its object")) return false;
    TouchGroundAndBall(*c, hitCheck_);
    const int groundLayer = Layers::NameToLayer("Ground");
    const int playerLayer = Layers::NameToLayer("Player");
    // The first hit that counts ends the loop, so one flight harms the ball at most once even if
    // several colliders overlap. A passing bullet skips ground hits but goes on through the list,
    // so it can still strike the ball inside terrain.
    for (Collider2D* hit : hitCheck_) {
        if (hit == c) continue;
        const int layer = hit->gameObject().layer();
        if (layer == groundLayer) {
            if (isPassingGround_) continue;
        } else if (layer == playerLayer) {
            if (Player* ball = hit->gameObject().GetComponentInParent<Player>()) {
                if (BulletLibrary::IsWeb(currentType_)) ball->SetSpeedDebuff(5, 2);
                else ball->GetDamage(Damage);
            }
        } else {
            continue;
        }
        // Must precede ReturnToPool, which moves the bullet away from the point of impact.
        ImpactEffect();
        ReturnToPool();
        return true;
    }
    return false;
}

void BulletBase::TouchGroundAndBall(const BoxCollider2D& box, std::vector<Collider2D*>& out) {
    const Vector3 scale = box.transform().lossyScale();
    // Mirrored objects have a negative scale; the absolute value keeps the size positive, so 0.5
    // at scale -2 gives 1. The query angle is fixed at 0, so rotation of the object is ignored.
    const Vector2 size{box.size().x * std::abs(scale.x), box.size().y * std::abs(scale.y)};
    // Only the ball and the ground matter to a projectile; the mask spares the test every other
    // bullet and monster in the room.
    out = Physics2D::OverlapBoxAll(Vector2(box.transform().position()) + box.offset(), size, 0,
                                   Layers::Mask({"Ground", "Player"}));
}

void BulletBase::ImpactEffect() {
    if (destroyEffectType_ == EffectLibrary::EffectType::NONE) return;
    if (EffectManager* effects = Effects()) effects->GetEffect(destroyEffectType_, transform().position());
}

void BulletBase::ReturnToPool() {
    if (isReturn_) return;
    isFriction_ = false;
    friction_ = 0;
    isReturn_ = true;
    if (removalTimer_) StopSequence(removalTimer_);
    removalTimer_ = {};
    gameObject().SetActive(false);
    fireDirection_ = {0, 0};
    SetBodyVelocity();
    if (BulletPool* pool = pool_.Get()) {
        // Reparents only a bullet that was moved under another object while in use.
        if (transform().parent() != &pool->transform()) transform().SetParent(&pool->transform(), true);
        transform().SetPosition(pool->transform().position());
    }
}

}  // namespace hamroll
