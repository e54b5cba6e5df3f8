/*
 * Turns an aimed marker into a ring of shots; the object's own active flag is the state that both
 * methods change and IsActive reports.
 */
#include "game/monsters/TargetBullet.h"

#include "engine/anim/Animator.h"
#include "game/core/GameCtrl.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"

namespace hamroll {

void TargetBullet::Awake() { anim_ = GetComponent<Animator>(); }

void TargetBullet::Aim(Vector2 position) {
    if (Animator* a = anim_.Get()) a->SetTrigger("aim");
    gameObject().SetActive(true);
    transform().SetPosition({position.x, position.y, 0});
}

void TargetBullet::Bomb() {
    const Vector3 at = transform().position();
    GameCtrl* ctrl = GameCtrl::Current();
    // Pool and effects are looked up separately, so lacking one leaves the other working, and
    // without a GameCtrl the marker still hides.
    if (BulletPool* pool = ctrl ? ctrl->GetBulletPool() : nullptr)
        for (int i = 0; i < 8; ++i) pool->Fire(BulletLibrary::BulletType::CIRCLE_PASS, 10, 45.0f * i, at);
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr)
        effects->GetEffect(EffectLibrary::EffectType::SNOW_DUST, at);
    gameObject().SetActive(false);
}

}  // namespace hamroll
