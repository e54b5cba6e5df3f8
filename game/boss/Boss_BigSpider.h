#pragma once
// World 3's boss: a giant spider in its den. Four times it spins a ring projectile out beside
// itself with two volleys of three shots, aims and sends the ring rolling at the ball; then it
// casts a web of 36 sticky shots that brake the ball, pelts it with fans of three, draws the web
// back in and casts it again, and after three webs clears the air and starts over. It only
// flashes when hit.
#include <vector>

#include "game/boss/BossMonsterBase.h"

namespace hamroll {

class BossBullet_Spin;
class BulletBase;

class Boss_BigSpider : public BossMonsterBase {
    HAMROLL_COMPONENT(Boss_BigSpider)
public:
    enum StepIndex : int { Spin = 0, RingOut = 1, Launch = 2, CastWeb = 3, Pelt = 4 };
    static constexpr float LaunchSpeed = 8;
    static constexpr float WebDirections[6] = {-30, 30, 90, 150, 210, 270};
    static constexpr float WebSpeeds[6] = {5, 7, 9, 11, 13, 15};
    static constexpr int WebCount = 36;

    // The web bullets of the last cast (those still out and still webs).
    std::vector<BulletBase*> Web() const;
    BossBullet_Spin* currentBullet() const { return currentBullet_.Get(); }

    void Start() override;

protected:
    Sequence RunStep(int s) override;
    void ResetCounters() override;

private:
    // The first ring at home, or null when every ring is out.
    BossBullet_Spin* FreeRing() const;
    void RecallWeb();

    std::vector<Ref<BossBullet_Spin>> spinBullets_;
    Ref<BossBullet_Spin> currentBullet_;
    std::vector<Ref<BulletBase>> webPool_;
};

}  // namespace hamroll
