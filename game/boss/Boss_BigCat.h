#pragma once
// World 7's boss: a big cat on its perch, with the arena's devices at its paws. In turn it sets
// two different sprinklers spraying (picked at random), switches its electric traps on, fires five
// shots straight at the ball, switches the traps off and opens its drone hatches. At its death
// every bullet, drone, spray and trap goes. It plays "hit" when a cannon soaks it.
//
// Its devices are the arena's own, found by kind in placement order: BossSprinkler,
// ElectricTurret (placed as BossElectricTurret, fired only by the cat) and BossDroneGenerator.
#include <functional>
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class Boss_BigCat : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigCat)
public:
    enum StepIndex : int { Sprinklers = 0, Traps = 1, Shots = 2 };
    static constexpr int SprinklersPerRound = 2;
    static constexpr int ShotsPerRound = 5;
    static constexpr float ShotSpeed = 6;

    void Start() override;
    void DeadAct() override;

    // The placement indices of the sprinklers the last round set spraying, in firing order.
    const std::vector<int>& LastSprinklers() const { return lastSprinklers_; }

protected:
    Sequence RunStep(int s) override;

private:
    Sequence Hum(std::function<void()> what);
    void FireSprinklers();
    static void TrapsOff();

    std::vector<int> lastSprinklers_;
};

}  // namespace hamroll
