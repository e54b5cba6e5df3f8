#pragma once
// A boss's cluster bomb: fired from its home, it flies in a straight line; touching the ground
// it bursts into five CIRCLE_PASS bullets (speed 10, at -18, 54, 126, 198 and 270 degrees, one
// of them straight down) and goes home; touching the ball it hurts it (a WEB bomb brakes the
// ball instead) and flies on; leaving the room it goes home. It waits at home, inactive,
// between shots, so a boss fires the first of its bombs that is not active.
//
// The template: a placed home object with the bomb as its child (a kinematic Rigidbody2D, a
// trigger BoxCollider2D, this component, the art). Authored values: "bulletType" (a
// BulletLibrary type name, default CIRCLE_PASS), "destroyEffect" (an EffectLibrary type name,
// played at the burst; default NONE).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/boss/BossProjectileHome.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/EffectLibrary.h"
#include "game/player/RoomWrap.h"

namespace hamroll {

class BoxCollider2D;
class Collider2D;
class Rigidbody2D;

class BossBullet_ClusterBomb : public Component {
    HAMROLL_COMPONENT(BossBullet_ClusterBomb)
public:
    static constexpr float BurstSpeed = 10;
    static constexpr float BurstDirections[5] = {-18, 54, 126, 198, 270};

    // Out of its home to `position`, flying at `speed` along `direction` (degrees).
    void Fire(float speed, float direction, Vector3 position);
    // The five burst bullets from its position, from the stage's pool.
    void Bomb();
    // Inactive, back home (a child of it, at its position), stopped.
    void ReturnToPool();

    bool IsFlying() const { return flying_; }
    BulletLibrary::BulletType currentType() const { return currentType_; }
    Vector2 fireDirection() const { return fireDirection_; }
    GameObject* home() const { return home_.home(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Load(JsonReader& in) override;

private:
    void SetVelocity(Vector2 v);

    Ref<Rigidbody2D> rb2d_;
    Ref<BoxCollider2D> col_;
    RoomWrap cam_;
    BossProjectileHome home_;
    EffectLibrary::EffectType destroyEffectType_ = EffectLibrary::EffectType::NONE;
    BulletLibrary::BulletType currentType_ = BulletLibrary::BulletType::CIRCLE_PASS;
    Vector2 fireDirection_;
    bool flying_ = false;
    std::vector<Collider2D*> hitCheck_;
};

}  // namespace hamroll
