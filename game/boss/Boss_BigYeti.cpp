/*
 * Drops icicles from a line fixed in Start, with phase_ counting them across both steps of the
 * coroutine.
 */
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

void Boss_BigYeti::Start() {
    const GameObject* left = Child(leftPath_);
    const GameObject* right = Child(rightPath_);
    bulletRainLeftPosition_ = left ? Vector2(left->transform().position()) : Position();
    bulletRainRightPosition_ = right ? Vector2(right->transform().position()) : Position();
    BossMonsterBase::Start();
}

Sequence Boss_BigYeti::RunStep(int s) {
    if (s == Rest) {
        co_await WaitSeconds(2);
        GoTo(Icicle, phase_);
        co_return;
    }
    const Vector2 left = RainLeft(), right = RainRight();
    // Sorting the ends lets the markers be placed either way round: x at 5 and 2 still draws
    // between 2 and 5.
    const Vector2 at{Random::Range(std::min(left.x, right.x), std::max(left.x, right.x)), right.y};
    BossBattleManager::Effect(EffectLibrary::EffectType::SMOKE, {at.x, at.y, 0});
    co_await WaitSeconds(0.2f);
    Fire(BulletType::TRIANGLE_PASS, 7, 270, at);
    ++phase_;
    co_await WaitSeconds(0.2f);
    // The tenth icicle raises phase_ to 10 and leads to Rest. Rest hands the count back, so from
    // 11 on a single icicle follows each pause.
    GoTo(phase_ > OpeningIcicles - 1 ? Rest : Icicle, phase_);
}

}  // namespace hamroll
