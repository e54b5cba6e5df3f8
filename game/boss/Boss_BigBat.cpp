/*
 * Runs the bat's attacks as a chain of steps, each ending in a GoTo that names the next step and
 * hands on phase_. One counter serves both attacks: the fans use 0 to 2 and the sweeps carry on
 * from 3. Changing the limit of one therefore shifts the count of the other.
 */
#include "game/boss/Boss_BigBat.h"

#include "game/boss/BossBattleManager.h"

namespace hamroll {

Sequence Boss_BigBat::Sweep(float (*direction)(int)) {
    Act(0);
    co_await WaitSeconds(0.4f);
    BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
    for (int k = 0; k < SweepShots; ++k) {
        Fire(BulletType::CIRCLE_PASS, 7, direction(k), MuzzlePosition());
        co_await WaitSeconds(0.1f);
    }
    co_await WaitSeconds(0.5f);
    Idle();
}

Sequence Boss_BigBat::RunStep(int s) {
    switch (s) {
        case SweepUp:
            co_await Sweep(&SweepUpDirection);
            co_await WaitSeconds(1.5f);
            GoTo(SweepDown, phase_);
            break;
        case SweepDown:
            co_await Sweep(&SweepDownDirection);
            ++phase_;
            // phase_ comes in as 3 from the fans: the first sweep down makes it 4 and goes round
            // again, the second makes it 5 and returns to the fans.
            if (phase_ > 4) {
                co_await WaitSeconds(3);
                GoTo(Fan, 0);
            } else {
                co_await WaitSeconds(1.5f);
                GoTo(SweepUp, phase_);
            }
            break;
        default: {  // the aimed fan, three times (phase 0..2)
            co_await AimAndWindUp(0);
            const Vector2 from = MuzzlePosition();
            FireFan(BulletType::TRIANGLE_PASS, 10, Direction(from, targetPosition_), from);
            co_await WaitSeconds(0.5f);
            Idle();
            ++phase_;
            if (phase_ > 2) {
                co_await WaitSeconds(2.5f);
                GoTo(SweepUp, phase_);
            } else {
                co_await WaitSeconds(1.5f);
                GoTo(Fan, phase_);
            }
            break;
        }
    }
}

}  // namespace hamroll
