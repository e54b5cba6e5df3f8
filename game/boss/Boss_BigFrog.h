#pragma once
// World 2's boss: a giant frog on its sun deck. It croaks four crosses of shots, diagonal then
// straight by turns, then aims and spits a column of eight shots at the ball, each faster than
// the last, and over again. It flinches when hit.
#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigFrog : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigFrog)
public:
    // Steps 0..3 are the crosses (even: diagonal, odd: straight); step 4 the aimed column.
    static constexpr int CrossSteps = 4;
    static constexpr int Column = 4;
    static constexpr int ColumnShots = 8;

    // The first direction of step `s`'s cross: 45 for the even steps, 0 for the odd ones.
    static float CrossStart(int s) { return s % 2 == 0 ? 45.0f : 0.0f; }

protected:
    Sequence RunStep(int s) override;
};

}  // namespace hamroll
