/*
 * Alternates aimed fans with a ring thrown standing still, at a walking speed taken from the flag
 * field.
 */
#include "game/boss/Boss_Practice.h"

namespace hamroll {

void Boss_Practice::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    LoadFlags(in);
    // Copied after LoadFlags, which fills def_; earlier it would still hold the default 2.
    hspeed_ = def_.hspeed;
}

Sequence Boss_Practice::RunStep(int s) {
    switch (s) {
        case AimedFan:
            co_await Aim();
            co_await WaitSeconds(0.4f);
            HideLine();
            FireFan(BulletType::CIRCLE_PASS, FanSpeed, Direction(MuzzlePosition(), TargetPosition()), MuzzlePosition(),
                    {-12, 0, 12});
            co_await WaitSeconds(2.5f);
            Repeat(FansPerRing, Ring);
            break;
        case Ring: {
            // The walking speed is kept and set to 0 for the throw, then restored before the 2 s
            // pause, so the boss can walk again while it waits.
            const float walking = hspeed_;
            hspeed_ = 0;
            Act(1);
            co_await NextBeat();
            FireRing(BulletType::CIRCLE_PASS, RingSpeed, 22.5f + 45 * static_cast<float>(i_++ % 2), 45, 8, MuzzlePosition());
            co_await WaitSeconds(0.8f);
            Idle();
            hspeed_ = walking;
            co_await WaitSeconds(2);
            GoTo(AimedFan);
            break;
        }
        default:
            GoTo(AimedFan);
            break;
    }
}

}  // namespace hamroll
