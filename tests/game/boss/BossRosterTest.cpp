// The bosses of worlds 3, 4 and 8 fighting in small arenas on a real game scene, with real
// timing: the spider's web, the scorpion's tail and sting rain, the mole's holes, and what a
// step does when none of a boss's projectiles is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossBullet_ClusterBomb.h"
#include "game/boss/BossBullet_Spin.h"
#include "game/boss/BossKinds.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

using Type = BulletLibrary::BulletType;

class BossRosterTest : public StageFixture {
protected:
    // A floor, a switch and a cannon (the fight needs them), the boss and its devices.
    bool Arena(int world, const std::string& boss, Vector2 at, const std::vector<ObjectInfo>& devices = {}) {
        MapData map = GroundMap({14.5f, 2.5f});
        map.WorldIndex = world;
        map.StageIndex = 4;
        map.Objects.push_back(Object(boss, at));
        map.Objects.push_back(Object("ValveSwitch", {16.5f, 2.5f}));
        map.Objects.push_back(Object("WaterCannon", {12, 3}));
        for (const ObjectInfo& d : devices) map.Objects.push_back(d);
        WriteMap(world, 4, 1, map);
        if (!Start(world, 4)) return false;
        return Until([] { return Fight()->Boss() && Fight()->Boss()->IsAttackStart(); }, 10);
    }
    static BossBattleManager* Fight() { return BossBattleManager::Current(); }
    template <class T> static T* Boss() { return dynamic_cast<T*>(Fight()->Boss()); }
    // Steps frame by frame (the ball kept unhurt) until done() or the time is up; `each` runs
    // after every frame.
    static bool Until(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) {
            if (Ball()) Ball()->SetInvincible(true);
            ReadDialogueLine();
            Runtime::Step();
            if (each) each();
            if (done()) return true;
        }
        return done();
    }
    static std::vector<BulletBase*> Active(Type type) {
        std::vector<BulletBase*> out;
        for (const Ref<BulletBase>& r : Ctrl()->GetBulletPool()->Bullets)
            if (BulletBase* b = r.Get(); b && b->gameObject().activeInHierarchy() && b->currentType() == type) out.push_back(b);
        return out;
    }
};

// The mole digs to its second hole first and then goes back and forth; the holes stay put in
// the world while it moves, and go when it goes.
TEST_F(BossRosterTest, TheMoleAlternatesItsHolesStartingWithTheSecond) {
    ASSERT_TRUE(Arena(8, "BigMole", {4.5f, 8}));
    auto* mole = Boss<Boss_BigMole>();
    ASSERT_NE(mole, nullptr);
    const std::vector<Vector2> holes = mole->spawnPointList();
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_FLOAT_EQ(holes[0].x, 4.5f);
    EXPECT_GT(holes[1].x, holes[0].x + 1) << "the two holes are apart";
    EXPECT_EQ(mole->currentSpawnPoint(), 0);

    std::vector<int> visits;
    ASSERT_TRUE(Until([&] { return visits.size() >= 4; }, 40, [&] {
        if (visits.empty() ? mole->currentSpawnPoint() != 0 : visits.back() != mole->currentSpawnPoint()) {
            visits.push_back(mole->currentSpawnPoint());
            const Vector2 at(mole->transform().position());
            EXPECT_NEAR(at.x, holes[static_cast<size_t>(mole->currentSpawnPoint())].x, 0.01f);
            EXPECT_NEAR(at.y, holes[static_cast<size_t>(mole->currentSpawnPoint())].y, 0.01f);
        }
    }));
    EXPECT_EQ(visits, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FLOAT_EQ(mole->spawnPointList()[0].x, holes[0].x) << "the holes did not move with the mole";

    GameObject* group = GameObject::Find("SpawnPoints");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform().parent(), nullptr) << "left in the world, not on the mole";
    GameObject::Destroy(&mole->gameObject());
    Runtime::Step();
    EXPECT_EQ(GameObject::Find("SpawnPoints"), nullptr) << "the holes went with the mole";
}

// The tail plays poison five times, then the whip, then the quake; every sting of the rain
// falls straight down from the height of the lower limit, between the two limits' x.
TEST_F(BossRosterTest, TheScorpionsTailFollowsItsAttacksAndTheRainKeepsToItsLimits) {
    ASSERT_TRUE(Arena(4, "BigScorpion", {9, 20}, {Object("BossClusterBomb", {3, 20}), Object("BossClusterBomb", {4, 20})}));
    auto* scorpion = Boss<Boss_BigScorpion>();
    ASSERT_NE(scorpion, nullptr);
    const Vector2 lo = scorpion->missileXPosMin(), hi = scorpion->missileXPosMax();
    ASSERT_LT(lo.x, hi.x);
    const Transform* tailObject = scorpion->transform().Find("Tail");
    ASSERT_NE(tailObject, nullptr);
    Animator* tail = tailObject->gameObject().GetComponent<Animator>();
    ASSERT_NE(tail, nullptr);

    using P = Boss_BigScorpion::TailParameter;
    std::vector<P> tails;
    std::set<BulletBase*> seen;
    int stings = 0;
    ASSERT_TRUE(Until([&] { return scorpion->Step() == Boss_BigScorpion::Poison && tails.size() > 2 && tails.back() == P::IDLE &&
                                   std::count(tails.begin(), tails.end(), P::QUAKE) > 0; },
                      60, [&] {
        if (tails.empty() || tails.back() != scorpion->tailParameter()) {
            tails.push_back(scorpion->tailParameter());
            EXPECT_EQ(tail->GetInteger("actparameter"), static_cast<int>(scorpion->tailParameter()));
        }
        std::set<BulletBase*> now;
        for (BulletBase* b : Active(Type::FRAGMENT_SCORPION)) {
            now.insert(b);
            if (seen.count(b)) continue;
            ++stings;
            const Vector2 at(b->transform().position());
            EXPECT_GE(at.x, lo.x);
            EXPECT_LE(at.x, hi.x);
            EXPECT_NEAR(at.y, lo.y, 0.3f);
            EXPECT_FLOAT_EQ(b->currentDirection(), 270);
            EXPECT_GE(b->currentSpeed(), 13);
            EXPECT_LE(b->currentSpeed(), 15);
        }
        seen = now;
    }));
    std::vector<P> expected;
    for (int k = 0; k < Boss_BigScorpion::PoisonShots; ++k) expected.insert(expected.end(), {P::POISON, P::IDLE});
    expected.insert(expected.end(), {P::WHIP, P::IDLE, P::QUAKE, P::IDLE});
    tails.erase(tails.begin());  // the rest it started in
    EXPECT_EQ(tails, expected);
    EXPECT_EQ(stings, Boss_BigScorpion::Quakes * Boss_BigScorpion::RainShots);
}

// The web is 36 sticky shots; drawing it back returns them to the pool, but not a bullet that
// has meanwhile left the web and been fired again as something else.
TEST_F(BossRosterTest, TheSpidersWebOfThirtySixGoesBackToThePool) {
    ASSERT_TRUE(Arena(3, "BigSpider", {9, 26}, {Object("BossSpinBullet", {3, 26})}));
    auto* spider = Boss<Boss_BigSpider>();
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(Until([&] { return spider->Web().size() == 36; }, 60));
    std::vector<BulletBase*> web = spider->Web();
    for (BulletBase* b : web) EXPECT_TRUE(b->isFriction());
    BulletBase* strayed = web.front();
    strayed->ReturnToPool();
    BulletBase* reused = Ctrl()->GetBulletPool()->Fire(Type::TRIANGLE_PASS, 0, 0, {1, 20, 0});
    ASSERT_EQ(reused, strayed) << "the pool hands the freed bullet out first";

    ASSERT_TRUE(Until([&] { return spider->Web().empty(); }, 20));
    // (a web shot that met the ground went back by itself and may be out again as another shot)
    for (BulletBase* b : web) {
        if (b == strayed) continue;
        EXPECT_FALSE(b->gameObject().activeInHierarchy() && b->currentType() == Type::WEB_INFINITY);
    }
    EXPECT_TRUE(reused->gameObject().activeInHierarchy()) << "a bullet fired anew is not the web's";
    EXPECT_TRUE(Until([&] { return spider->Web().size() == 36; }, 3)) << "and a new web follows";
}

// With none of its projectiles free (here: none placed) a step fires none and the loop goes on.
struct NoFreeCase {
    int world;
    const char* boss;
    int nextStep;
};
class BossNoFreeProjectileTest : public BossRosterTest, public ::testing::WithParamInterface<NoFreeCase> {};

TEST_P(BossNoFreeProjectileTest, TheStepFiresNoneAndTheLoopGoesOn) {
    const NoFreeCase& c = GetParam();
    ASSERT_TRUE(Arena(c.world, c.boss, {9, 24}));
    BossMonsterBase* boss = Fight()->Boss();
    EXPECT_TRUE(Until([&] { return boss->Step() == c.nextStep; }, 40));
    if (auto* spider = dynamic_cast<Boss_BigSpider*>(boss)) {
        EXPECT_EQ(spider->currentBullet(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossNoFreeProjectileTest,
                         ::testing::Values(NoFreeCase{4, "BigScorpion", Boss_BigScorpion::Whip},
                                           NoFreeCase{3, "BigSpider", Boss_BigSpider::CastWeb}),
                         [](const ::testing::TestParamInfo<NoFreeCase>& p) { return std::string(p.param.boss); });

}  // namespace
}  // namespace hamroll::test
