/*
 * Flies a bomb straight from its home until it meets the ground, leaves the room or loses its
 * home. Fire takes it out and sets its velocity; Update then checks its surroundings each frame
 * and ends the flight through ReturnToPool, with Bomb first on a ground hit. The flying flag ties
 * these together: Update does nothing without it.
 */
#include "game/boss/BossBullet_ClusterBomb.h"

#include <cmath>

#include "engine/core/Ensure.h"
#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossDeviceSupport.h"
#include "game/core/MathExtension.h"
#include "game/core/StageObjects.h"
#include "game/monsters/BulletBase.h"
#include "game/player/Player.h"

namespace hamroll {

void BossBullet_ClusterBomb::Load(JsonReader& in) {
    BossDevice::ReadBulletType(in, "bulletType", currentType_);
    BossDevice::ReadEffectType(in, "destroyEffect", destroyEffectType_);
}

void BossBullet_ClusterBomb::Awake() {
    StageObjects::Enlist(this);
    rb2d_ = GetComponent<Rigidbody2D>();
    col_ = GetComponent<BoxCollider2D>();
    // The home must be known before ReturnToPool below can send the bomb there.
    home_.Remember(transform());
    // Made at home: it waits there until fired.
    if (!flying_) ReturnToPool();
}

void BossBullet_ClusterBomb::OnDestroy() { StageObjects::Delist(this); }

void BossBullet_ClusterBomb::SetVelocity(Vector2 v) {
    fireDirection_ = v;
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity(v);
}

void BossBullet_ClusterBomb::Fire(float speed, float direction, Vector3 position) {
    home_.Remember(transform());
    // Set before the object is activated: if that is what runs Awake, Awake sees a flying bomb and
    // doesn't send it home.
    flying_ = true;
    gameObject().SetActive(true);
    home_.Leave(transform());
    transform().SetPosition(position);
    // Comes after activation, so a body found by Awake gets the velocity too.
    SetVelocity(MathExtension::Lengthdir_xy(speed, direction));
}

void BossBullet_ClusterBomb::Bomb() {
    const Vector3 at = transform().position();
    for (float direction : BurstDirections)
        BossDevice::Shoot(BulletLibrary::BulletType::CIRCLE_PASS, BurstSpeed, direction, at);
    BossDevice::Effect(destroyEffectType_, at);
}

void BossBullet_ClusterBomb::ReturnToPool() {
    flying_ = false;
    SetVelocity({0, 0});
    gameObject().SetActive(false);
    home_.Return(transform());
}

void BossBullet_ClusterBomb::Update() {
    if (!flying_) return;
    // If the room can't be measured, the edge test is skipped and the bomb flies on.
    if (home_.IsLost() || (cam_.Measure(transform().position()) && cam_.IsOutside())) {
        ReturnToPool();
        return;
    }
    BoxCollider2D* c = col_.Get();
    if (!HAMROLL_ENSURE(c, "cluster bomb without a BoxCollider2D on its object")) return;
    BulletBase::TouchGroundAndBall(*c, hitCheck_);
    const int groundLayer = Layers::NameToLayer("Ground");
    const int playerLayer = Layers::NameToLayer("Player");
    for (Collider2D* hit : hitCheck_) {
        // The overlap query may report the bomb's own collider.
        if (hit == c) continue;
        const int layer = hit->gameObject().layer();
        if (layer == groundLayer) {
            // Bomb goes first because it bursts at the current position, which ReturnToPool
            // changes.
            Bomb();
            ReturnToPool();
            return;
        }
        if (layer == playerLayer)
            if (Player* ball = hit->gameObject().GetComponentInParent<Player>()) {
                // No return here: the bomb flies on, and the remaining hits are still checked for
                // ground.
                if (currentType_ == BulletLibrary::BulletType::WEB) ball->Brake();
                else ball->GetDamage(1);
            }
    }
}

}  // namespace hamroll
