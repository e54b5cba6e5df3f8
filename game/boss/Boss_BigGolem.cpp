/*
 * Alternates ring attacks, timed by animation beats, with laser volleys taken from a shuffled
 * index list. Start fills the list with one index per laser, the laser step reorders it, and
 * Volley turns its first entries into lasers. phase_ counts the double rings over repeated runs of
 * the same step.
 */
#include "game/boss/Boss_BigGolem.h"

#include <algorithm>

#include "game/boss/BossHazard.h"
#include "game/core/StageObjects.h"

namespace hamroll {

void Boss_BigGolem::Start() {
    isPlayHitMotion = false;
    BossMonsterBase::Start();
    shuffle_.clear();
    const int lasers = static_cast<int>(StageObjects::All<BossLaser>().size());
    for (int k = 0; k < lasers; ++k) shuffle_.push_back(k);
}

std::vector<BossLaser*> Boss_BigGolem::Volley() const {
    const std::vector<BossLaser*> lasers = StageObjects::All<BossLaser>();
    std::vector<BossLaser*> out;
    // With fewer lasers than LasersPerVolley the volley is simply smaller.
    const size_t n = std::min(shuffle_.size(), static_cast<size_t>(LasersPerVolley));
    for (size_t k = 0; k < n; ++k) {
        const auto at = static_cast<size_t>(shuffle_[k]);
        if (at < lasers.size()) out.push_back(lasers[at]);
    }
    return out;
}

Sequence Boss_BigGolem::RunStep(int s) {
    switch (s) {
        case Rings: {
            Act(0);
            ClearBeat();
            // The two rings start at 0 and 15 degrees for phase_ 0, 15 and 30 for 1, 30 and 45 for
            // 2.
            const float turn = 15.0f * static_cast<float>(phase_);
            co_await NextBeat();
            FireRing(BulletType::CIRCLE_PASS, RingSpeed, turn, 45, 8, Position());
            co_await NextBeat();
            FireRing(BulletType::CIRCLE_PASS, RingSpeed, 15 + turn, 45, 8, Position());
            co_await NextBeat();
            Idle();
            ++phase_;
            co_await WaitSeconds(2);
            if (phase_ > DoubleRings - 1) GoTo(Lasers);
            break;
        }
        case Lasers:
            Act(2);
            // Shuffle once, ahead of both Volley calls: a new order between them would fire lasers
            // that were not readied.
            Shuffle(shuffle_);
            co_await NextBeat();
            for (BossLaser* laser : Volley()) laser->Ready();
            co_await NextBeat();
            for (BossLaser* laser : Volley()) laser->Fire();
            co_await NextBeat();
            Idle();
            GoTo(Rings);
            break;
        default:
            GoTo(Rings);
            break;
    }
}

void Boss_BigGolem::DeadAct() {
    for (BossLaser* laser : StageObjects::All<BossLaser>()) GameObject::Destroy(&laser->gameObject());
    BossMonsterBase::DeadAct();
}

}  // namespace hamroll
