#pragma once
// World 9's boss: a giant bat hanging from its chandelier. It aims and throws three fans of five
// shots at the ball, then sweeps a line of nine shots across the room below it, up and back
// down, twice, and over again. It flinches when hit.
#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigBat : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigBat)
public:
    enum StepIndex : int { Fan = 0, SweepUp = 3, SweepDown = 4 };
    static constexpr int SweepShots = 9;
    // The k-th shot of a sweep up (180, 200, ... 340) and of a sweep down (360, 340, ... 200).
    static float SweepUpDirection(int k) { return 180.0f + 20.0f * static_cast<float>(k); }
    static float SweepDownDirection(int k) { return 360.0f - 20.0f * static_cast<float>(k); }

protected:
    Sequence RunStep(int s) override;

private:
    Sequence Sweep(float (*direction)(int));
};

}  // namespace hamroll
