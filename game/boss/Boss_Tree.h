#pragma once
// World 10's boss: the old tree at the end of the orchard. It pulses rings, fires aimed triples,
// shakes its crown (a rain of fragments and, when none is about, the apple that loads the first
// cannon), hangs a ring of shots in the air and flings it, and sweeps the arena with two of its
// stems. The ball passes through its trunk; it only flashes when hit.
#include <array>
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class BossApple;
class BossLaser;

class Boss_Tree : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_Tree)
public:
    enum StepIndex : int { Rings = 0, Triples = 1, Throw = 2, Burst = 3, Stems = 4 };
    static constexpr int RingCount = 7;
    static constexpr int TripleCount = 7;
    static constexpr int BurstShots = 36;
    static constexpr int RainShots = 5;

    // The apple may be thrown: none is falling or lying, none trails the ball, the first cannon
    // is not loaded.
    bool CanThrowApple() const;
    const std::vector<int>& ShuffleOrder() const { return shuffle_; }

    void Start() override;
    // Authored values: BossMonsterBase's, "missileXPosMin" and "missileXPosMax" ([x, y]: the
    // rain falls from x between them at the first's height). The stems are the arena's
    // BossLaser objects, the apple its BossApple, both in placement order.
    void Load(JsonReader& in) override;

protected:
    Sequence RunStep(int s) override;

private:
    // After one volley of a run of `count`: `gap` s to the next; after the last, a 1.5-s rest and
    // `gap` s more, then step `then`.
    Sequence NextVolley(int count, float gap, int then);
    // Five fragments falling from random points along the rain line, then the apple if allowed.
    void ThrowFruit();

    std::vector<BossLaser*> bossStem_;
    std::vector<int> shuffle_;
    std::array<float, 2> missileXPosMin_{1, 31};
    std::array<float, 2> missileXPosMax_{17, 31};
};

}  // namespace hamroll
