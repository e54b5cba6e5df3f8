#pragma once
// World 1's boss: a giant slime on its shelf. It pulses rings of four shots (each ring turned
// 25 degrees from the last, in pairs), then fires bursts of four shots straight at the ball,
// and over again. It only flashes when hit.
#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigSlime : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigSlime)
public:
    enum StepIndex : int { Rise = 0, Rings = 1, Bursts = 2 };
    static constexpr int RingCount = 10;
    static constexpr int BurstShots = 16;
    static constexpr int ShotsPerBurst = 4;

    void Start() override;

protected:
    Sequence RunStep(int s) override;
};

}  // namespace hamroll
