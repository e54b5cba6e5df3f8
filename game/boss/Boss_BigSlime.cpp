/*
 * Alternates turning crosses of four shots with bursts aimed at the ball. Rise plays the wind-up
 * and hands phase_ on to Rings, which counts crosses with it; Bursts then uses the same counter
 * for its shots, so it has to restart at 0 in between.
 */
#include "game/boss/Boss_BigSlime.h"

#include "game/boss/BossBattleManager.h"

namespace hamroll {

void Boss_BigSlime::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
}

Sequence Boss_BigSlime::RunStep(int s) {
    switch (s) {
        case Rise:
            Act(0);
            co_await WaitSeconds(0.4f);
            GoTo(Rings, phase_);
            break;
        case Rings: {
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
            FireRing(BulletType::CIRCLE_PASS, 6, 25.0f * static_cast<float>(phase_), 90, 4, MuzzlePosition());
            const int before = phase_++;
            // The end of the round is tested first, so it wins over the pause between pairs.
            // Otherwise crosses come in twos: after phase_ 0 the next follows in 0.25 s, after
            // phase_ 1 the slime rests and rises again.
            if (phase_ > RingCount - 1) {
                Idle();
                co_await WaitSeconds(3);
                phase_ = 0;
                co_await WaitSeconds(0.4f);
                GoTo(Bursts);
            } else if (before % 2 == 1) {
                Idle();
                co_await WaitSeconds(1.25f);
                GoTo(Rise, phase_);
            } else {
                co_await WaitSeconds(0.25f);
            }
            break;
        }
        case Bursts:
            // The ball's position is read anew for each shot, so a burst follows a moving ball.
            Fire(BulletType::TRIANGLE_PASS, 10, Direction(MuzzlePosition(), BallPosition()), MuzzlePosition());
            ++phase_;
            if (phase_ > BurstShots - 1) {
                Idle();
                co_await WaitSeconds(3);
                GoTo(Rise);
            } else if (phase_ % ShotsPerBurst != 0) {
                co_await WaitSeconds(0.1f);
            } else {
                Idle();
                co_await WaitSeconds(1.5f);
                Act(0);
                co_await WaitSeconds(0.4f);
            }
            break;
        default:
            GoTo(Rise);
            break;
    }
}

}  // namespace hamroll
