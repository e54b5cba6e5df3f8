#include "game/boss/Boss_BigCat.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossDeviceSupport.h"
#include "game/boss/BossDroneGenerator.h"
#include "game/boss/BossSprinkler.h"
#include "game/monsters/BulletPool.h"
#include "game/objects/ElectricTurret.h"
#include "game/core/StageObjects.h"

namespace hamroll {

void Boss_BigCat::Start() {
    TrapsOff();
    BossMonsterBase::Start();
}

// Every trap off. An idle turret's animator has no firing to leave, so its "fireend" would stay
// pending and cut its next firing short: it is dropped there.
void Boss_BigCat::TrapsOff() {
    for (ElectricTurret* trap : StageObjects::All<ElectricTurret>()) {
        trap->FireEnd();
        if (Animator* a = trap->gameObject().GetComponent<Animator>(); a && a->IsInState("Idle")) a->ResetTrigger("fireend");
    }
}

// Two different sprinklers, each drawn uniformly from those not yet picked.
void Boss_BigCat::FireSprinklers() {
    const std::vector<BossSprinkler*> sprinklers = StageObjects::All<BossSprinkler>();
    std::vector<int> left;
    for (int k = 0; k < static_cast<int>(sprinklers.size()); ++k) left.push_back(k);
    lastSprinklers_.clear();
    for (int n = 0; n < SprinklersPerRound && !left.empty(); ++n) {
        const auto at = left.begin() + Random::Range(0, static_cast<int>(left.size()));
        lastSprinklers_.push_back(*at);
        sprinklers[static_cast<size_t>(*at)]->Fire();
        left.erase(at);
    }
}

// Act 1, and 2 s into it the devices go (`what`); back to rest 0.8 s later, then 1 s more.
Sequence Boss_BigCat::Hum(std::function<void()> what) {
    Act(1);
    co_await WaitSeconds(2);
    what();
    co_await WaitSeconds(0.8f);
    Idle();
    co_await WaitSeconds(1);
}

Sequence Boss_BigCat::RunStep(int s) {
    switch (s) {
        case Sprinklers:
            Act(0);
            co_await WaitSeconds(1.2f);
            FireSprinklers();
            co_await WaitSeconds(0.8f);
            Idle();
            co_await WaitSeconds(2);
            GoTo(Traps);
            break;
        case Traps:
            co_await Hum([] {
                for (ElectricTurret* trap : StageObjects::All<ElectricTurret>()) trap->Fire();
            });
            GoTo(Shots);
            break;
        case Shots:
            BossMonsterBase::Fire(BulletType::TRIANGLE_PASS, ShotSpeed, Direction(Position(), BallPosition()), Position());
            ++phase_;
            co_await WaitSeconds(0.7f);
            if (phase_ < ShotsPerRound) break;
            TrapsOff();
            co_await Hum([] {
                for (BossDroneGenerator* hatch : StageObjects::All<BossDroneGenerator>()) hatch->SpawnDrone();
            });
            GoTo(Sprinklers);
            break;
        default:
            GoTo(Sprinklers);
            break;
    }
}

void Boss_BigCat::DeadAct() {
    if (BulletPool* pool = BossDevice::Pool()) pool->BulletClear();
    for (BossDroneGenerator* hatch : StageObjects::All<BossDroneGenerator>()) hatch->Clear();
    for (BossSprinkler* sprinkler : StageObjects::All<BossSprinkler>()) sprinkler->Clear();
    TrapsOff();
    BossMonsterBase::DeadAct();
}

}  // namespace hamroll
