/*
 * Fires a cross while the step is below CrossSteps and the aimed column otherwise, moving on by
 * step number and passing phase_ along unchanged.
 */
#include "game/boss/Boss_BigFrog.h"

#include "game/boss/BossBattleManager.h"

namespace hamroll {

Sequence Boss_BigFrog::RunStep(int s) {
    if (s >= 0 && s < CrossSteps) {
        Act(0);
        co_await WaitSeconds(0.4f);
        BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
        FireRing(BulletType::CIRCLE_PASS, 8, CrossStart(s), 90, 4, MuzzlePosition());
        co_await WaitSeconds(0.5f);
        Idle();
        co_await WaitSeconds(1.5f);
        GoTo(s + 1, phase_);
        co_return;
    }
    // The aimed column (the steps after the crosses all end back at the first cross).
    co_await AimAndWindUp(0);
    const Vector2 from = MuzzlePosition();
    const float d = Direction(from, targetPosition_);
    // All eight share one origin and direction, so speed alone draws them out into a column: k = 0
    // flies at 10, k = 7 at 24.
    for (int k = 0; k < ColumnShots; ++k) Fire(BulletType::TRIANGLE_PASS, 10.0f + 2.0f * static_cast<float>(k), d, from);
    co_await WaitSeconds(0.5f);
    Idle();
    co_await WaitSeconds(2.5f);
    GoTo(0, phase_);
}

}  // namespace hamroll
