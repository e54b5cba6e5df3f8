// The boss devices in a headless game scene with the real ball and bullet pool, driven through
// the calls a boss makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/boss/BossDeviceKinds.h"
#include "game/core/StatusManager.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/MonsterBase.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class BossDeviceTest : public StageFixture {
protected:
    // Starts a ground map with the ball parked at the right and these devices placed.
    bool StartWith(std::vector<ObjectInfo> objects, Vector2 ball = {16.5f, 2.5f}) {
        MapData map = GroundMap(ball);
        map.Objects = std::move(objects);
        WriteMap(1, 1, 1, map);
        return Start(1, 1);
    }
    static std::vector<BulletBase*> Flying() {
        std::vector<BulletBase*> out;
        for (const Ref<BulletBase>& b : Ctrl()->GetBulletPool()->Bullets)
            if (b && !b->isReturn()) out.push_back(b.Get());
        return out;
    }
    static float Normalized(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360 : d;
    }
    template <class T> static T* Only() {
        std::vector<T*> all = StageObjects::All<T>();
        return all.size() == 1 ? all[0] : nullptr;
    }
    static bool StepUntil(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Runtime::Step();
        }
        return done();
    }
};

// A bomb meeting the ground bursts into five bullets (one straight down) and goes home; one
// leaving the room goes home without a burst. Either way it waits at home, inactive.
TEST_F(BossDeviceTest, ClusterBombBurstsOnTheGroundAndGoesHome) {
    ASSERT_TRUE(StartWith({Object("BossClusterBomb", {9.5f, 20.5f})}));
    BossBullet_ClusterBomb* bomb = Only<BossBullet_ClusterBomb>();
    ASSERT_NE(bomb, nullptr);
    GameObject* home = bomb->home();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(bomb->gameObject().activeSelf()) << "a fresh bomb waits at home";

    struct Case { const char* what; float direction; Vector3 from; bool bursts; };
    const Case cases[] = {
        {"down onto the floor", 270, {9.5f, 10, 0}, true},
        {"up out of the room", 90, {9.5f, 26, 0}, false},
        {"sideways out of the room", 0, {14, 12, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ctrl()->GetBulletPool()->BulletClear();
        bomb->Fire(12, c.direction, c.from);
        EXPECT_TRUE(bomb->gameObject().activeSelf());
        EXPECT_NE(bomb->transform().parent(), &home->transform()) << "it leaves home while it flies";
        ASSERT_TRUE(StepUntil(180, [&] { return !bomb->IsFlying(); }));
        EXPECT_FALSE(bomb->gameObject().activeSelf());
        EXPECT_EQ(bomb->transform().parent(), &home->transform());
        EXPECT_LT(Vector3::Distance(bomb->transform().position(), home->transform().position()), 1e-4f);
        EXPECT_EQ(bomb->fireDirection(), Vector2(0, 0));
        std::multiset<int> directions;
        for (BulletBase* b : Flying()) directions.insert(static_cast<int>(std::lround(Normalized(b->currentDirection()))));
        if (c.bursts) EXPECT_EQ(directions, (std::multiset<int>{342, 54, 126, 198, 270}));
        else EXPECT_TRUE(directions.empty());
    }
}

// A bomb touching the ball hurts it (a web bomb stops it instead, sparing its HP) and flies on.
TEST_F(BossDeviceTest, ClusterBombHitsTheBallAndFliesOn) {
    ASSERT_TRUE(StartWith({Object("BossClusterBomb", {3.5f, 20.5f}), Object("BossWebBomb", {5.5f, 20.5f})}, {9.5f, 2.5f}));
    struct Case { const char* what; BulletLibrary::BulletType type; int hpLost; };
    const Case cases[] = {{"bomb", BulletLibrary::BulletType::CIRCLE_PASS, 1}, {"web bomb", BulletLibrary::BulletType::WEB, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BossBullet_ClusterBomb* bomb = StageObjects::Find<BossBullet_ClusterBomb>(
            [&](const BossBullet_ClusterBomb& b) { return b.currentType() == c.type; });
        ASSERT_NE(bomb, nullptr);
        Seconds(3);  // the ball's invincibility after a hit has run out, and it rests
        const int hp = Stat()->CurrentHP();
        const Vector3 ball = Ball()->transform().position();
        bomb->Fire(6, 0, {ball.x - 1.5f, ball.y, 0});  // level with the ball, which is in its way
        Runtime::Steps(30);
        EXPECT_EQ(Stat()->CurrentHP(), hp - c.hpLost);
        EXPECT_TRUE(bomb->IsFlying()) << "the ball does not stop it";
        bomb->ReturnToPool();
    }
}

// The ring bursts out, slows to a halt after about 83 frames and then turns and travels with its
// carrier; ReturnToPool and the carrier getting half a screen beyond the room each take all
// eight bullets back at once.
TEST_F(BossDeviceTest, SpinRingStopsTurnsAndTravelsWithItsCarrier) {
    ASSERT_TRUE(StartWith({Object("BossSpinBullet", {2.5f, 20.5f})}));
    BossBullet_Spin* ring = Only<BossBullet_Spin>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->gameObject().activeSelf());

    for (bool byLeaving : {false, true}) {
        SCOPED_TRACE(byLeaving ? "leaving the widened room" : "ReturnToPool");
        ring->Fire(0, 0, {9, 16, 0});
        ASSERT_EQ(ring->bullets().size(), 8u);
        for (const Ref<BulletBase>& b : ring->bullets()) EXPECT_EQ(b->transform().parent(), ring->spinPart());
        Runtime::Steps(80);
        EXPECT_GT(ring->bullets()[0]->currentSpeed(), 0) << "still slowing down after 80 frames";
        Runtime::Steps(6);
        for (const Ref<BulletBase>& b : ring->bullets()) EXPECT_EQ(b->currentSpeed(), 0);

        auto offsets = [&] {
            std::vector<Vector2> out;
            const Vector2 centre(ring->transform().position());
            for (const Ref<BulletBase>& b : ring->bullets()) out.push_back(Vector2(b->transform().position()) - centre);
            return out;
        };
        const std::vector<Vector2> before = offsets();
        const float radius = before[0].Magnitude();
        EXPECT_GT(radius, 3);
        ring->SetDirection(90, false);
        ring->SetSpeed(2);
        Runtime::Steps(30);
        EXPECT_GT(ring->transform().position().y, 16.5f) << "the carrier moves";
        const std::vector<Vector2> after = offsets();
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].Magnitude(), radius, 0.05f) << "bullet " << i << " keeps to the ring";
            EXPECT_GT(Vector2::Distance(after[i], before[i]), 0.3f) << "bullet " << i << " turns with the ring";
        }
        if (byLeaving) {
            ring->SetDirection(0, false);
            ring->SetSpeed(30);
            Runtime::Steps(20);
            EXPECT_TRUE(ring->IsFlying()) << "beyond the room's edge but within half a screen of it";
            ASSERT_TRUE(StepUntil(60, [&] { return !ring->IsFlying(); }));
        } else {
            ring->ReturnToPool();
        }
        EXPECT_TRUE(Flying().empty());
        EXPECT_TRUE(ring->bullets().empty());
        EXPECT_FALSE(ring->gameObject().activeSelf());
        EXPECT_EQ(ring->transform().parent(), &ring->home()->transform());
        EXPECT_EQ(ring->fireDirection(), Vector2(0, 0));
    }
}

// A loose ring leaves the room bullet by bullet; the carrier goes home once the last is gone.
TEST_F(BossDeviceTest, LooseRingSendsItsCarrierHomeWhenItsBulletsAreGone) {
    ASSERT_TRUE(StartWith({Object("BossSpinBullet", {2.5f, 20.5f})}));
    BossBullet_Spin* ring = Only<BossBullet_Spin>();
    ASSERT_NE(ring, nullptr);
    ring->FireSpinbullet(3, {9, 16, 0});
    EXPECT_EQ(ring->bullets().size(), 8u);
    for (const Ref<BulletBase>& b : ring->bullets()) EXPECT_FALSE(b->isFriction());
    Runtime::Steps(30);
    EXPECT_TRUE(ring->IsFlying());
    ASSERT_TRUE(StepUntil(120, [&] { return !ring->IsFlying(); }));
    EXPECT_TRUE(Flying().empty());
}

// The ring stops turning while the game is paused (time scale 0 alone would not stop a spin
// counted in frames).
TEST_F(BossDeviceTest, PausedGameHoldsTheRingStill) {
    ASSERT_TRUE(StartWith({Object("BossSpinBullet", {2.5f, 20.5f})}));
    Seconds(3.5f);  // past the stage banner, when the run can be paused
    BossBullet_Spin* ring = Only<BossBullet_Spin>();
    ASSERT_NE(ring, nullptr);
    ring->Fire(0, 0, {9, 16, 0});
    Runtime::Steps(10);
    EXPECT_GT(ring->spinDirection(), 5);
    GameUIManager::CurrentControl()->Pause();
    ASSERT_TRUE(Ctrl()->IsPause());
    const float held = ring->spinDirection();
    Runtime::Steps(30);
    EXPECT_EQ(ring->spinDirection(), held);
}

// Clearing the map while a bomb and a ring fly: the bullets all go back to the pool (none is
// destroyed with the ring) and the projectiles, whose homes went with the map, are gone.
TEST_F(BossDeviceTest, ClearedMapTakesFlyingProjectilesWithItAndKeepsThePool) {
    ASSERT_TRUE(StartWith({Object("BossSpinBullet", {2.5f, 20.5f}), Object("BossClusterBomb", {5.5f, 20.5f})}));
    Only<BossBullet_Spin>()->Fire(1, 90, {9, 16, 0});
    Only<BossBullet_ClusterBomb>()->Fire(1, 90, {5, 16, 0});
    Runtime::Steps(20);
    BulletPool* pool = Ctrl()->GetBulletPool();
    const int bullets = pool->Count();
    ASSERT_EQ(pool->ActiveCount(), 8);
    Map()->LoadMapData(GroundMap());
    Runtime::Steps(5);
    EXPECT_TRUE(StageObjects::All<BossBullet_Spin>().empty());
    EXPECT_TRUE(StageObjects::All<BossBullet_ClusterBomb>().empty());
    EXPECT_EQ(pool->Count(), bullets);
    EXPECT_EQ(pool->ActiveCount(), 0);
    for (const Ref<BulletBase>& b : pool->Bullets) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform().parent(), &pool->transform());
    }
}

// A second SpawnDrone while the drone is out changes nothing; once it died, the next one clears
// its remains away and opens the hatch again. Clear kills the drone out.
TEST_F(BossDeviceTest, DroneHatchSpawnsOneKeylessDroneAtATime) {
    ASSERT_TRUE(StartWith({Object("BossDroneGenerator", {4.5f, 20.5f})}));
    BossDroneGenerator* hatch = Only<BossDroneGenerator>();
    ASSERT_NE(hatch, nullptr);

    hatch->SpawnDrone();
    EXPECT_EQ(hatch->currentMonster(), nullptr) << "the drone waits for the hatch to open";
    ASSERT_TRUE(StepUntil(60, [&] { return hatch->currentMonster() != nullptr; }));
    MonsterBase* drone = hatch->currentMonster();
    EXPECT_FALSE(drone->IsKey);
    EXPECT_EQ(drone->transform().parent(), &hatch->transform());
    EXPECT_EQ(drone->horizontalSpeed(), 0);
    Seconds(1.4f);
    EXPECT_EQ(drone->horizontalSpeed(), 0) << "not before 1.5 s";
    Seconds(0.2f);
    EXPECT_EQ(drone->horizontalSpeed(), BossDroneGenerator::DroneSpeed);

    hatch->SpawnDrone();
    Seconds(1);
    EXPECT_EQ(hatch->currentMonster(), drone);
    EXPECT_EQ(StageObjects::All<MonsterBase>().size(), 1u);

    const int keys = Stat()->CurrentHoldKeys();
    drone->Dead();
    Seconds(0.5f);
    EXPECT_EQ(Stat()->CurrentHoldKeys(), keys) << "a drone carries no key";
    hatch->SpawnDrone();
    EXPECT_EQ(hatch->currentMonster(), nullptr) << "the dead drone is cleared away";
    ASSERT_TRUE(StepUntil(60, [&] { return hatch->currentMonster() != nullptr; }));
    EXPECT_EQ(StageObjects::All<MonsterBase>().size(), 1u);

    hatch->Clear();
    Runtime::Step();
    EXPECT_FALSE(hatch->IsDroneOut());
    ASSERT_NE(hatch->currentMonster(), nullptr);
    EXPECT_TRUE(hatch->currentMonster()->IsDead());
}

// Lasers and electric traps hurt the ball only while their collider is on: a laser's warning
// does not, its beam does; a trap switched off does not. A boss finds its lasers in the order
// the map places them.
TEST_F(BossDeviceTest, LasersAndTrapsHurtOnlyWhileTheirColliderIsOn) {
    ASSERT_TRUE(StartWith({Object("BossLaser", {9.5f, 1.5f}), Object("BossLaser", {3.5f, 1.5f}),
                           Object("BossElectricTrap", {14.5f, 2.5f}), Object("BossLaser", {0.5f, 1.5f})},
                          {9.5f, 2.5f}));
    std::vector<BossLaser*> lasers = StageObjects::All<BossLaser>();
    ASSERT_EQ(lasers.size(), 3u);
    EXPECT_EQ(lasers[0]->transform().position().x, 9.5f);
    EXPECT_EQ(lasers[1]->transform().position().x, 3.5f);
    EXPECT_EQ(lasers[2]->transform().position().x, 0.5f);
    BossLaser* laser = lasers[0];
    // The map checker closes the cells of this beam: BeamLength units from half a unit up.
    const BoxCollider2D* beam = laser->GetComponent<BoxCollider2D>();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->size().y, static_cast<float>(BossLaser::BeamLength));
    EXPECT_EQ(beam->offset().y, BossLaser::BeamLength * 0.5f + 0.5f);
    BossElectricTrap* trap = Only<BossElectricTrap>();
    ASSERT_NE(trap, nullptr);

    struct Case { const char* what; Vector2 ballAt; std::function<void()> act; int frames; bool hurts; };
    const Case cases[] = {
        {"laser at rest", {9.5f, 2.5f}, [] {}, 60, false},
        {"laser warning", {9.5f, 2.5f}, [&] { laser->Ready(); }, 30, false},
        {"laser beam", {9.5f, 2.5f}, [&] { laser->Fire(); }, 30, true},
        {"beam over", {9.5f, 2.5f}, [] {}, 90, false},
        {"trap off", {14.5f, 2.5f}, [&] { trap->SetActive(false); }, 60, false},
        {"trap on", {14.5f, 2.5f}, [&] { trap->SetActive(true); }, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ball()->WarpPosition(c.ballAt);
        Seconds(3);  // invincibility after the last hit runs out
        const int hp = Stat()->CurrentHP();
        c.act();
        Runtime::Steps(c.frames);
        EXPECT_EQ(Stat()->CurrentHP() < hp, c.hurts);
        trap->SetActive(false);
    }
    EXPECT_FALSE(laser->IsHurting());
}

// A sprinkler sprays ten bullets round the circle when its animation reaches the moment;
// Clear sets it idle and drops a spray still waiting.
TEST_F(BossDeviceTest, SprinklerSpraysTenAndClearStopsIt) {
    ASSERT_TRUE(StartWith({Object("BossSprinkler", {9.5f, 12.5f})}));
    BossSprinkler* sprinkler = Only<BossSprinkler>();
    ASSERT_NE(sprinkler, nullptr);
    Animator* anim = sprinkler->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);

    sprinkler->Fire();
    EXPECT_TRUE(anim->GetBool("isFireEnabled"));
    Runtime::Step();
    EXPECT_TRUE(Flying().empty()) << "it waits for the animation";
    ASSERT_TRUE(StepUntil(60, [] { return !Flying().empty(); }));
    std::set<int> directions;
    for (BulletBase* b : Flying()) {
        directions.insert(static_cast<int>(std::lround(b->currentDirection())));
        EXPECT_EQ(b->currentSpeed(), BossSprinkler::SpraySpeed);
    }
    EXPECT_EQ(directions, (std::set<int>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}));

    Ctrl()->GetBulletPool()->BulletClear();
    sprinkler->Fire();
    Runtime::Step();
    sprinkler->Clear();
    EXPECT_FALSE(anim->GetBool("isFireEnabled"));
    Seconds(1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_FALSE(sprinkler->IsSpraying());
}

}  // namespace
}  // namespace hamroll::test
