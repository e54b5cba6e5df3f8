// Worlds 7 and 6's bosses in headless arenas with their devices, at the game's own timing: the
// cat's sprinkler picks, the golem's shuffled lasers, and both shutting their devices down when
// they die.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossDeviceKinds.h"
#include "game/boss/BossKinds.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/objects/ElectricTurret.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class BossCatAndGolemTest : public StageFixture {
protected:
    static BossBattleManager* Fight() { return BossBattleManager::Current(); }

    // A ground arena with the boss high up, a switch and a cannon, and the boss's devices; true
    // once the opening is over.
    bool Fighting(int world, const std::string& boss, std::vector<ObjectInfo> devices) {
        MapData map = GroundMap({16.5f, 2.5f});
        map.WorldIndex = world;
        map.StageIndex = 4;
        map.Objects = {Object(boss, {9, 26})};  // placed before its devices, as in the arenas
        map.Objects.insert(map.Objects.end(), devices.begin(), devices.end());
        map.Objects.push_back(Object("ValveSwitch", {2.5f, 2.5f}));
        map.Objects.push_back(Object("WaterCannon", {12, 3}));
        WriteMap(world, 4, 1, map);
        if (!Start(world, 4)) return false;
        for (int k = 0; k < 600 && Fight()->IsOpening(); ++k) {
            ReadDialogueLine();
            Runtime::Step();
        }
        return Fight()->IsBossBattle() && !Fight()->IsOpening();
    }
    // Runs the game until `done` or for `seconds`, the ball healed each frame: it stands in the
    // line of fire, and this is about the boss.
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) {
            if (done()) return true;
            Stat()->GetDamage(-99);
            Runtime::Step();
        }
        return done();
    }
    static int Flying() {
        int n = 0;
        for (const Ref<BulletBase>& b : Ctrl()->GetBulletPool()->Bullets)
            if (b && !b->isReturn()) ++n;
        return n;
    }
    static std::vector<ObjectInfo> CatDevices() {
        return {Object("BossSprinkler", {5.5f, 12.5f}),        Object("BossSprinkler", {12.5f, 12.5f}),
                Object("BossElectricTurret", {3.5f, 8.5f}),    Object("BossElectricTurret", {11.5f, 8.5f}),
                Object("BossDroneGenerator", {4.5f, 16.5f}), Object("BossDroneGenerator", {13.5f, 16.5f})};
    }
    static std::vector<ObjectInfo> GolemLasers() {
        std::vector<ObjectInfo> out;
        for (float x : {2.5f, 4.5f, 6.5f, 10.5f, 12.5f, 14.5f}) out.push_back(Object("BossLaser", {x, 14.5f}));
        return out;
    }
};

// Both sprinklers spray in the first step, in an order drawn from the seeded random source:
// the same seed gives the same order, and over a few seeds both orders come up.
TEST_F(BossCatAndGolemTest, CatFiresBothSprinklersInRandomOrder) {
    ASSERT_TRUE(Fighting(7, "BigCat", CatDevices()));
    auto* cat = dynamic_cast<Boss_BigCat*>(Fight()->Boss());
    ASSERT_NE(cat, nullptr);
    Animator* anim = cat->gameObject().GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    std::set<std::vector<int>> orders;
    std::vector<int> firstOfSeed1;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 1u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(Until([&] { return cat->Step() == Boss_BigCat::Sprinklers && anim->IsInState("Act0"); }, 20));
        Random::Seed(seed);  // the paws are up: the picks come 1.2 s later
        ASSERT_TRUE(Until([] {
            const std::vector<BossSprinkler*> all = StageObjects::All<BossSprinkler>();
            return std::all_of(all.begin(), all.end(), [](BossSprinkler* s) { return s->IsSpraying(); });
        }, 1.5f)) << "both sprinklers spray";
        ASSERT_TRUE(Until([&] { return cat->Step() == Boss_BigCat::Traps; }, 5));
        const std::vector<int> order = cat->LastSprinklers();
        ASSERT_EQ(order.size(), 2u);
        EXPECT_NE(order[0], order[1]);
        if (seed == 1 && !firstOfSeed1.empty()) {
            EXPECT_EQ(order, firstOfSeed1) << "the same seed, the same order";
        }
        if (seed == 1) firstOfSeed1 = order;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 2u) << "both orders come up";
}

// The turrets crackle through the cat's five shots and are off again before its drones come.
TEST_F(BossCatAndGolemTest, CatSwitchesItsTurretsOnForItsShotsAndOffBeforeItsDrones) {
    ASSERT_TRUE(Fighting(7, "BigCat", CatDevices()));
    auto* cat = dynamic_cast<Boss_BigCat*>(Fight()->Boss());
    ASSERT_NE(cat, nullptr);
    const auto beams = [] {
        int on = 0;
        for (ElectricTurret* t : StageObjects::All<ElectricTurret>()) on += t->IsBeamOn() ? 1 : 0;
        return on;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Until([&] { return cat->Step() == Boss_BigCat::Shots; }, 20));
        EXPECT_EQ(beams(), 2);
        ASSERT_TRUE(Until([&] { return beams() == 0; }, 8));
        EXPECT_EQ(cat->Step(), Boss_BigCat::Shots);
        EXPECT_EQ(cat->Phase(), Boss_BigCat::ShotsPerRound) << "off after the fifth shot";
        for (BossDroneGenerator* h : StageObjects::All<BossDroneGenerator>()) EXPECT_FALSE(h->IsSpawning());
        ASSERT_TRUE(Until([&] { return cat->Step() == Boss_BigCat::Sprinklers; }, 5));
        for (BossDroneGenerator* h : StageObjects::All<BossDroneGenerator>())
            EXPECT_TRUE(h->IsSpawning() || h->IsDroneOut()) << "each hatch has sent a drone";
    }
}

// The laser step readies four of the six lasers, those first in the shuffled order, and fires
// the same four; the other two stay dark.
TEST_F(BossCatAndGolemTest, GolemReadiesAndFiresTheFourShuffledLasers) {
    Random::Seed(11);
    ASSERT_TRUE(Fighting(6, "BigGolem", GolemLasers()));
    auto* golem = dynamic_cast<Boss_BigGolem*>(Fight()->Boss());
    ASSERT_NE(golem, nullptr);
    const std::vector<BossLaser*> lasers = StageObjects::All<BossLaser>();
    ASSERT_EQ(lasers.size(), 6u);
    std::vector<std::set<int>> volleys;
    for (int volley = 0; volley < 2; ++volley) {
        SCOPED_TRACE("volley " + std::to_string(volley));
        ASSERT_TRUE(Until([&] { return golem->Step() == Boss_BigGolem::Lasers; }, 16));
        std::set<int> readied, fired;
        ASSERT_TRUE(Until([&] {
            for (int k = 0; k < 6; ++k) {
                Animator* a = lasers[static_cast<size_t>(k)]->gameObject().GetComponent<Animator>();
                if (a && a->IsInState("Ready")) readied.insert(k);
                if (lasers[static_cast<size_t>(k)]->IsHurting()) fired.insert(k);
            }
            return golem->Step() == Boss_BigGolem::Rings;
        }, 5));
        const std::vector<int> order = golem->ShuffleOrder();
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        const std::set<int> chosen(order.begin(), order.begin() + Boss_BigGolem::LasersPerVolley);
        EXPECT_EQ(readied, chosen);
        EXPECT_EQ(fired, chosen);
        volleys.push_back(chosen);
    }
    EXPECT_NE(volleys[0], volleys[1]) << "with this seed the two volleys use different lasers";
}

// At its death a boss takes its devices down with it: the cat's bullets, drones, sprays and
// turret beams, the golem's lasers; and it fires nothing more.
class BossDeathTest : public BossCatAndGolemTest, public ::testing::WithParamInterface<int> {};

TEST_P(BossDeathTest, DevicesShutDownAtTheBossDeath) {
    // The moment to bring the boss down: its devices busy.
    // The cat's drones are out after its first round; its turrets and sprinklers are set going
    // then too, as they would be a round later.
    bool started = false;
    const std::function<bool()> catBusy = [&started] {
        bool drones = false, beams = false;
        for (BossDroneGenerator* h : StageObjects::All<BossDroneGenerator>()) drones |= h->IsDroneOut();
        for (ElectricTurret* t : StageObjects::All<ElectricTurret>()) beams |= t->IsBeamOn();
        if (drones && !started) {
            started = true;
            for (ElectricTurret* t : StageObjects::All<ElectricTurret>()) t->Fire();
            for (BossSprinkler* s : StageObjects::All<BossSprinkler>()) s->Fire();
        }
        return drones && beams;
    };
    const std::function<bool()> golemBusy = [] {
        for (BossLaser* l : StageObjects::All<BossLaser>())
            if (l->IsHurting()) return true;
        return false;
    };
    struct Case { int world; const char* boss; std::vector<ObjectInfo> devices; std::function<bool()> busy; };
    const Case cases[] = {{7, "BigCat", CatDevices(), catBusy}, {6, "BigGolem", GolemLasers(), golemBusy}};
    {
        const Case& c = cases[GetParam()];
        ASSERT_TRUE(Fighting(c.world, c.boss, c.devices));
        ASSERT_TRUE(Until(c.busy, 40));
        ASSERT_GT(Flying(), 0);
        for (int hit = 0; hit < Fight()->MaxGauge(); ++hit) Fight()->GetDamage(1);
        ASSERT_TRUE(Fight()->IsDying());
        Runtime::Step();
        EXPECT_EQ(Flying(), 0);
        for (ElectricTurret* t : StageObjects::All<ElectricTurret>()) EXPECT_FALSE(t->IsBeamOn());
        for (BossDroneGenerator* h : StageObjects::All<BossDroneGenerator>()) {
            EXPECT_FALSE(h->IsDroneOut());
            EXPECT_FALSE(h->IsSpawning());
        }
        for (BossSprinkler* s : StageObjects::All<BossSprinkler>()) EXPECT_FALSE(s->IsSpraying());
        if (c.world == 6) {
            EXPECT_TRUE(StageObjects::All<BossLaser>().empty()) << "the lasers go with the golem";
        }
        Until([] { return false; }, 2);
        EXPECT_EQ(Flying(), 0) << "the attack loop has stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossDeathTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 0 ? "BigCat" : "BigGolem"; });

}  // namespace
}  // namespace hamroll::test
