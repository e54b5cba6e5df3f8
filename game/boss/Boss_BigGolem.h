#pragma once
// World 6's boss: a stone golem. Three times it throws a double ring of eight shots on its
// animation's beats, each double ring turned 15 degrees further; then it shuffles the arena's
// lasers and, on the beats of its laser pose, readies four of them and fires the same four. Its
// lasers go with it when it dies. It only flashes when hit.
//
// Its lasers are the arena's BossLaser objects, in placement order; the order they are picked in
// is the `shuffle_` list (Shuffle, the one random source).
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class BossLaser;

class Boss_BigGolem : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigGolem)
public:
    enum StepIndex : int { Rings = 0, Lasers = 1 };
    static constexpr int DoubleRings = 3;
    static constexpr int LasersPerVolley = 4;
    static constexpr float RingSpeed = 6;

    void Start() override;
    void DeadAct() override;

    // Indices into the arena's lasers; the first LasersPerVolley act in a laser step.
    const std::vector<int>& ShuffleOrder() const { return shuffle_; }

protected:
    Sequence RunStep(int s) override;

private:
    // The lasers the current volley uses.
    std::vector<BossLaser*> Volley() const;

    std::vector<int> shuffle_;
};

}  // namespace hamroll
