/*
 * Gives the boss devices access to the running game's bullets, effects and pause state, and turns
 * authored names into type values. Pool, Effect and IsPause look up the current GameCtrl on each
 * call, so nothing is cached here and they come to nothing outside a run. Ring fires through
 * Shoot, which gets its pool from Pool.
 */
#include "game/boss/BossDeviceSupport.h"

#include "game/core/GameCtrl.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"

namespace hamroll::BossDevice {

BulletPool* Pool() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetBulletPool() : nullptr;
}

BulletBase* Shoot(BulletLibrary::BulletType type, float speed, float direction, Vector3 from) {
    BulletPool* pool = Pool();
    return pool ? pool->Fire(type, speed, direction, from) : nullptr;
}

void Effect(EffectLibrary::EffectType type, Vector3 at) {
    if (type == EffectLibrary::EffectType::NONE) return;
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr) effects->GetEffect(type, at);
}

// Bullet i leaves at 360 * i / count degrees: with a count of 8 that is 0, 45, 90 up to 315. A
// count of zero or less skips the loop, so the division never sees zero.
void Ring(int count, float speed, Vector3 from) {
    for (int i = 0; i < count; ++i)
        Shoot(BulletLibrary::BulletType::CIRCLE_PASS, speed, 360.0f * static_cast<float>(i) / static_cast<float>(count), from);
}

void ReadBulletType(JsonReader& in, const char* name, BulletLibrary::BulletType& field) {
    std::string text;
    // An absent or empty name leaves the field at its earlier value without reporting an error.
    if (!in.Read(name, text) || text.empty()) return;
    if (auto type = BulletLibrary::ParseType(text)) field = *type;
    else in.Fail(name, "is not a bullet type");
}

void ReadEffectType(JsonReader& in, const char* name, EffectLibrary::EffectType& field) {
    std::string text;
    if (!in.Read(name, text) || text.empty()) return;
    if (auto type = EffectLibrary::ParseType(text)) field = *type;
    else in.Fail(name, "is not an effect type");
}

bool IsPause() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl && ctrl->IsPause();
}

}  // namespace hamroll::BossDevice
