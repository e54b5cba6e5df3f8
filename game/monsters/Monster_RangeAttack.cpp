#include "game/monsters/Monster_RangeAttack.h"

namespace hamroll {

void Monster_RangeAttack::Load(JsonReader& in) {
    MonsterBase::Load(in);
    LoadFlags(in);
    hspeed = def_.hspeed;
    shot.Load(in);
}

void Monster_RangeAttack::Start() {
    MonsterBase::Start();
    DoCoroutine(Act());
}

Sequence Monster_RangeAttack::Act() {
    co_await WaitSeconds(def_.fireStartDelay);
    for (;;) {
        Trigger("attack");
        co_await WaitSeconds(shot.fireReadyDelay);
        Effect(EffectLibrary::EffectType::TWINKLE_BIG, transform().position());
        Shoot(shot.bulletType, shot.fireSpeed, shot.direction, transform().position());
        co_await WaitSeconds(shot.fireDelay);
    }
}

}  // namespace hamroll
