/*
 * Waits out the start delay once, then repeats trigger, aim, shot and pause; hspeed_ is left
 * alone, so the base keeps moving it meanwhile.
 */
#include "game/monsters/Monster_RangeAttack.h"

namespace hamroll {

Sequence Monster_RangeAttack::Act() {
    co_await WaitSeconds(Definition().fireStartDelay);
    for (;;) {
        Trigger("attack");
        co_await WaitSeconds(shot.fireReadyDelay);
        Effect(EffectLibrary::EffectType::TWINKLE_BIG, transform().position());
        Shoot(shot.bulletType, shot.fireSpeed, shot.direction, transform().position());
        co_await WaitSeconds(shot.fireDelay);
    }
}

}  // namespace hamroll
