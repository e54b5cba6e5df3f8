// The attack loops of world 2's frog, world 5's yeti and world 9's bat in a headless arena with
// real timing: every shot the pool fires is noted with its time, kind, speed and direction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Time.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossKinds.h"
#include "game/core/GameCtrl.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/player/Player.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

using BulletType = BulletLibrary::BulletType;

struct Shot {
    double at;
    BulletType type;
    float speed, direction;
    Vector2 from;
};

// Shots fired less than `gap` seconds apart form one volley.
std::vector<std::vector<Shot>> Volleys(const std::vector<Shot>& shots, double gap) {
    std::vector<std::vector<Shot>> out;
    for (const Shot& s : shots) {
        if (out.empty() || s.at - out.back().back().at > gap) out.emplace_back();
        out.back().push_back(s);
    }
    return out;
}

float Wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

std::multiset<int> Directions(const std::vector<Shot>& volley) {
    std::multiset<int> out;
    for (const Shot& s : volley) out.insert(static_cast<int>(std::lround(Wrapped(s.direction))) % 360);
    return out;
}

class RosterBossTest : public StageFixture {
protected:
    static BossBattleManager* Fight() { return BossBattleManager::Current(); }

    // A flat arena with the boss up in the middle and the ball, which nothing hurts, on the floor.
    bool Fighting(int world, const char* boss) {
        MapData map = GroundMap({3.5f, 2.5f});
        map.WorldIndex = world;
        map.StageIndex = 4;
        map.Objects.push_back(Object(boss, {9, 22}));
        map.Objects.push_back(Object("ValveSwitch", {15.5f, 2.5f}));
        map.Objects.push_back(Object("WaterCannon", {12, 3}));
        WriteMap(world, 4, 1, map);
        if (!Start(world, 4)) return false;
        for (int i = 0; i < 600 && Fight()->IsOpening(); ++i) {
            ReadDialogueLine();
            Runtime::Step();
        }
        Ball()->SetInvincible(true);
        attackFrom_ = Time::time() + 2;  // the grace after the opening
        return Fight()->IsBossBattle() && !Fight()->IsOpening();
    }

    // Steps `seconds` of game time, noting every bullet that comes out of the pool.
    void Record(float seconds, const std::function<void()>& eachFrame = {}) {
        BulletPool* pool = Ctrl()->GetBulletPool();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Runtime::Step();
            if (eachFrame) eachFrame();
            std::set<const BulletBase*> now;
            for (const Ref<BulletBase>& ref : pool->Bullets) {
                const BulletBase* b = ref.Get();
                if (!b || !b->gameObject().activeInHierarchy()) continue;
                now.insert(b);
                if (!active_.count(b))
                    shots_.push_back({Time::time(), b->currentType(), b->currentSpeed(), b->currentDirection(),
                                      Vector2(b->transform().position())});
            }
            active_ = std::move(now);
        }
    }

    std::vector<Shot> shots_;
    std::set<const BulletBase*> active_;
    double attackFrom_ = 0;
};

// Four crosses, diagonal first and then straight by turns, then one column of eight shots
// toward where the aim froze (not where the ball went after), then the crosses again.
TEST_F(RosterBossTest, TheFrogAlternatesCrossesFromTheDiagonalsThenSpitsAColumn) {
    ASSERT_TRUE(Fighting(2, "BigFrog"));
    auto* frog = dynamic_cast<Boss_BigFrog*>(Fight()->Boss());
    ASSERT_NE(frog, nullptr);
    bool moved = false;
    double aimFrom = -1;
    Vector2 frozen;
    Record(20, [&] {
        // Once the aim has frozen (1.5 s after the line comes up), the ball rolls elsewhere
        // before the shot.
        if (!frog->IsLineShown()) return;
        if (aimFrom < 0) aimFrom = Time::time();
        if (!moved && Time::time() - aimFrom > 1.7) {
            frozen = frog->TargetPosition();
            Ball()->WarpPosition({14.5f, 2.5f});
            moved = true;
        }
    });
    const auto volleys = Volleys(shots_, 0.05);
    ASSERT_GE(volleys.size(), 6u);
    const std::multiset<int> diagonal{45, 135, 225, 315}, straight{0, 90, 180, 270};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(volleys[k].size(), 4u);
        EXPECT_EQ(Directions(volleys[k]), k % 2 == 0 ? diagonal : straight);
        for (const Shot& s : volleys[k]) {
            EXPECT_EQ(s.type, BulletType::CIRCLE_PASS);
            EXPECT_FLOAT_EQ(s.speed, 8);
        }
    }
    EXPECT_NEAR(volleys[0][0].at - attackFrom_, 0.4, 0.05);
    EXPECT_NEAR(volleys[1][0].at - volleys[0][0].at, 2.4, 0.05);

    const std::vector<Shot>& column = volleys[4];
    ASSERT_EQ(column.size(), 8u);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(column[0].at - aimFrom, 1.5 + 0.5 + 0.4, 0.1);
    EXPECT_FALSE(frog->IsLineShown()) << "the line goes with the shot";
    std::multiset<float> speeds;
    for (const Shot& s : column) {
        EXPECT_EQ(s.type, BulletType::TRIANGLE_PASS);
        EXPECT_NEAR(Wrapped(s.direction), BossMonsterBase::Direction(s.from, frozen), 3);
        speeds.insert(s.speed);
    }
    EXPECT_EQ(speeds, (std::multiset<float>{10, 12, 14, 16, 18, 20, 22, 24}));
    EXPECT_EQ(Directions(volleys[5]), diagonal) << "after the column, the first cross again";
}

// Ten icicles about 0.4 s apart open the fight; from then on one falls after each 2-s rest.
TEST_F(RosterBossTest, TheYetiDropsTenQuickIciclesThenOneAfterEachRest) {
    ASSERT_TRUE(Fighting(5, "BigYeti"));
    auto* yeti = dynamic_cast<Boss_BigYeti*>(Fight()->Boss());
    ASSERT_NE(yeti, nullptr);
    Record(14);
    ASSERT_GE(shots_.size(), 13u);
    const float left = yeti->RainLeft().x, right = yeti->RainRight().x;
    EXPECT_NEAR(shots_[0].at - attackFrom_, 0.2, 0.05) << "after the smoke";
    for (size_t k = 0; k < shots_.size(); ++k) {
        SCOPED_TRACE(k);
        const Shot& s = shots_[k];
        EXPECT_EQ(s.type, BulletType::TRIANGLE_PASS);
        EXPECT_FLOAT_EQ(s.speed, 7);
        EXPECT_NEAR(Wrapped(s.direction), 270, 0.5);
        EXPECT_NEAR(s.from.y, yeti->RainRight().y, 0.3);
        EXPECT_GE(s.from.x, left - 0.1f);
        EXPECT_LE(s.from.x, right + 0.1f);
        if (k == 0) continue;
        // The eleventh waits out the first rest as well.
        const double expected = k < 10 ? 0.4 + 1.0 / 60 : 2.4 + 1.0 / 60;
        EXPECT_NEAR(s.at - shots_[k - 1].at, expected, 0.04);
    }
}

// Three aimed fans of five, then sweeps of nine single shots: up, down, up, down; then the
// fans again.
TEST_F(RosterBossTest, TheBatThrowsThreeFansThenTwoPairsOfSweeps) {
    ASSERT_TRUE(Fighting(9, "BigBat"));
    Record(34);
    const auto volleys = Volleys(shots_, 0.15);
    ASSERT_GE(volleys.size(), 8u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(volleys[k].size(), 5u);
        const float d = volleys[k][2].direction;
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(volleys[k][n].type, BulletType::TRIANGLE_PASS);
            EXPECT_FLOAT_EQ(volleys[k][n].speed, 10);
            EXPECT_NEAR(Wrapped(volleys[k][n].direction - d + 180) - 180, -20 + 10 * n, 0.01);
        }
    }
    std::vector<int> up, down;
    for (int n = 0; n < 9; ++n) up.push_back(180 + 20 * n), down.push_back((360 - 20 * n) % 360);
    for (int k = 3; k < 7; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(volleys[k].size(), 9u);
        const std::vector<int>& want = k % 2 == 1 ? up : down;
        for (int n = 0; n < 9; ++n) {
            EXPECT_EQ(volleys[k][n].type, BulletType::CIRCLE_PASS);
            EXPECT_FLOAT_EQ(volleys[k][n].speed, 7);
            EXPECT_EQ(static_cast<int>(std::lround(Wrapped(volleys[k][n].direction))) % 360, want[n]);
            if (n > 0) {
                EXPECT_NEAR(volleys[k][n].at - volleys[k][n - 1].at, 0.1 + 1.0 / 60, 0.03);
            }
        }
    }
    EXPECT_EQ(volleys[7].size(), 5u) << "the fans once more";
    EXPECT_NEAR(volleys[3][0].at - volleys[2][0].at, 0.5 + 2.5 + 0.4, 0.1);
}

}  // namespace
}  // namespace hamroll::test
