#include "game/boss/Boss_BigYeti.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "game/boss/BossBattleManager.h"

namespace hamroll {

void Boss_BigYeti::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    in.Read("rainLeft", leftPath_);
    in.Read("rainRight", rightPath_);
}

void Boss_BigYeti::Awake() {
    BossMonsterBase::Awake();
    bulletRainLeftPosition = Child(leftPath_);
    bulletRainRightPosition = Child(rightPath_);
}

// Without its markers the yeti drops the icicles from where it stands.
Vector2 Boss_BigYeti::RainLeft() const {
    const GameObject* m = bulletRainLeftPosition.Get();
    return m ? Vector2(m->transform().position()) : Position();
}

Vector2 Boss_BigYeti::RainRight() const {
    const GameObject* m = bulletRainRightPosition.Get();
    return m ? Vector2(m->transform().position()) : Position();
}

Sequence Boss_BigYeti::RunStep(int s) {
    if (s == Rest) {
        co_await WaitSeconds(2);
        GoTo(Icicle, phase);
        co_return;
    }
    const Vector2 left = RainLeft(), right = RainRight();
    const Vector2 at{Random::Range(std::min(left.x, right.x), std::max(left.x, right.x)), right.y};
    BossBattleManager::Effect(EffectLibrary::EffectType::SMOKE, {at.x, at.y, 0});
    co_await WaitSeconds(0.2f);
    Fire(BulletType::TRIANGLE_PASS, 7, 270, at);
    ++phase;
    co_await WaitSeconds(0.2f);
    GoTo(phase > OpeningIcicles - 1 ? Rest : Icicle, phase);
}

}  // namespace hamroll
