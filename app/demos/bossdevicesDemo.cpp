// The boss devices gallery: world 1's first act starts as usual, then its map is replaced by an
// arena holding one or two of every boss device, and a small script plays the part of the boss:
// lasers warn and fire, traps spark, sprinklers spray, the hatch lets out drones, a cluster bomb
// bursts on the floor and a bullet ring spins out, drifts and is called home.
#include "app/Demo.h"
#include "app/demos/GalleryStage.h"
#include "engine/core/Sequence.h"
#include "game/boss/BossDeviceKinds.h"
#include "game/player/Player.h"

namespace hamroll {
namespace {

using gallery::Ground;
using gallery::Placed;

MapData Arena() {
    MapData map;
    map.StartingPoint = {9, 2.5f};
    Ground(map, 0, 17, 0);
    Ground(map, 0, 17, 1);
    Ground(map, 2, 5, 13);  // the sprinklers' shelves
    Ground(map, 12, 15, 13);
    map.Objects = {
        Placed("BossLaser", {1.5f, 1.5f}),
        Placed("BossLaser", {16.5f, 1.5f}),
        Placed("BossElectricTrap", {5.5f, 2.5f}),
        Placed("BossElectricTrap", {12.5f, 2.5f}),
        Placed("BossSprinkler", {3.5f, 14.5f}),
        Placed("BossSprinkler", {13.5f, 14.5f}),
        Placed("BossDroneGenerator", {9, 24.5f}),
        Placed("BossClusterBomb", {3.5f, 24.5f}),
        Placed("BossWebBomb", {5.5f, 24.5f}),
        Placed("BossSpinBullet", {14.5f, 24.5f}),
    };
    return map;
}

// Plays the boss: each kind of device on its own loop, once the arena is built.
class BossDeviceScript : public Component {
    HAMROLL_COMPONENT(BossDeviceScript)
public:
    void Start() override { StartSequence(Run()); }

private:
    Sequence Run() {
        gallery::GalleryLoader* loader = GetComponent<gallery::GalleryLoader>();
        while (!loader->IsLoaded() || StageObjects::All<BossLaser>().empty()) co_await WaitFrame();
        // The ball is spared, so the show goes on without a game over.
        if (Player* ball = GameCtrl::Current() ? GameCtrl::Current()->GetPlayer() : nullptr) ball->SetInvincible(true);
        co_await WaitSeconds(0.5f);
        StartSequence(Lasers());
        StartSequence(Traps());
        StartSequence(Sprinklers());
        StartSequence(Drones());
        StartSequence(Bombs());
        StartSequence(Ring());
    }
    static Sequence Lasers() {
        for (;;) {
            for (BossLaser* laser : StageObjects::All<BossLaser>()) laser->Ready();
            co_await WaitSeconds(1);
            for (BossLaser* laser : StageObjects::All<BossLaser>()) laser->Fire();
            co_await WaitSeconds(2.5f);
        }
    }
    static Sequence Traps() {
        for (bool on = true;; on = !on) {
            for (BossElectricTrap* trap : StageObjects::All<BossElectricTrap>()) trap->SetActive(on);
            co_await WaitSeconds(1.5f);
        }
    }
    static Sequence Sprinklers() {
        for (;;) {
            for (BossSprinkler* s : StageObjects::All<BossSprinkler>()) s->Fire();
            co_await WaitSeconds(1.6f);
        }
    }
    static Sequence Drones() {
        for (;;) {
            for (BossDroneGenerator* hatch : StageObjects::All<BossDroneGenerator>()) {
                // a drone that has flown across a few times is called back, so a fresh one comes out
                if (hatch->IsDroneOut()) hatch->Clear();
                hatch->SpawnDrone();
            }
            co_await WaitSeconds(6);
        }
    }
    static Sequence Bombs() {
        for (int shot = 0;; ++shot) {
            // the first bomb at rest, as a boss picks it
            BossBullet_ClusterBomb* bomb = StageObjects::Find<BossBullet_ClusterBomb>(
                [&](const BossBullet_ClusterBomb& b) { return !b.IsFlying() && (shot % 2 == 0) == (b.currentType() != BulletLibrary::BulletType::WEB); });
            if (bomb) bomb->Fire(9, 255 + 30.0f * static_cast<float>(shot % 2), {9, 22, 0});
            co_await WaitSeconds(2.2f);
        }
    }
    static Sequence Ring() {
        for (;;) {
            BossBullet_Spin* ring = StageObjects::Find<BossBullet_Spin>([](const BossBullet_Spin& r) { return !r.IsFlying(); });
            if (!ring) {
                co_await WaitSeconds(1);
                continue;
            }
            ring->Fire(0, 0, {9, 19, 0});
            co_await WaitSeconds(2);
            ring->SetDirection(200, false);
            ring->SetSpeed(1.5f);
            co_await WaitSeconds(2.5f);
            ring->ReturnToPool();
            co_await WaitSeconds(0.5f);
        }
    }
};

void BossDevicesSetup(const Options&) {
    GameObject* loader = gallery::Start(Arena);
    loader->AddComponent<BossDeviceScript>();
}

HAMROLL_DEMO("bossdevices", BossDevicesSetup);

}  // namespace
}  // namespace hamroll
