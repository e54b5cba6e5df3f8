/*
 * Animates a key that bursts out from its target, drifts to a random point near it, then homes
 * back in and vanishes with a twinkle. Generate resets everything and starts Fly, so one object
 * can be used again, even in mid-flight.
 */
#include "game/objects/KeyEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameCtrl.h"
#include "game/monsters/EffectManager.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {
float PlanarDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

void KeyEffect::Load(JsonReader& in) { in.Read("waitSec", _waitSec); }

void KeyEffect::Generate(Transform* to, bool sound) {
    target_ = to ? &to->gameObject() : nullptr;
    isSound_ = sound;
    gameObject().SetActive(true);
    Vector3 start = to ? to->position() : transform().position();
    transform().SetPosition(start);
    // Up to 5 units from the start on each axis.
    Vector3 scatter = start + Vector3{Random::Range(-1.0f, 1.0f) * 5, Random::Range(-1.0f, 1.0f) * 5, 0};
    StopAllSequences();
    StartSequence(Fly(scatter));
}

Sequence KeyEffect::Fly(Vector3 scatter) {
    float elapsed = 0;
    while ((elapsed += Time::deltaTime()) <= _waitSec) {
        // Eases by a share of the remaining distance: a 0.02 s frame covers 0.2 of it, and the
        // clamp stops long frames overshooting.
        transform().SetPosition(Vector3::Lerp(transform().position(), scatter, Mathf::Clamp01(Time::deltaTime() * 10)));
        co_await WaitEndOfFrame();
    }
    if (isSound_)
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_HAMSTER_KEY_DOOR);
    while (true) {
        GameObject* targetObject = target_.Get();
        // Covers both a null target and one that is gone in mid-flight; the key then ends where it
        // is.
        if (!targetObject) break;
        Transform* to = &targetObject->transform();
        transform().SetPosition(Vector3::Lerp(transform().position(), to->position(), Mathf::Clamp01(Time::deltaTime() * 20)));
        // Easing only approaches the target, so arrival counts from within 0.5 units, ignoring
        // depth.
        if (PlanarDistance(transform().position(), to->position()) < 0.5f) break;
        co_await WaitEndOfFrame();
    }
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr)
        effects->GetEffect(EffectLibrary::EffectType::TWINKLE_BIG, transform().position());
    gameObject().SetActive(false);
}

}  // namespace hamroll
