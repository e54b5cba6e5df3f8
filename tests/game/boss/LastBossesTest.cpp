// World 10's old tree and the snowman, fought in small arenas at the real 60 Hz step: when the
// tree may throw its apple, and the order in which the snowman sets off its targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "game/boss/BossApple.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossKinds.h"
#include "game/monsters/TargetBullet.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class LastBossesTest : public StageFixture {
protected:
    static BossBattleManager* Fight() { return BossBattleManager::Current(); }
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) {
            ReadDialogueLine();
            Runtime::Step();
            if (done()) return true;
        }
        return done();
    }
    // Builds the arena around the boss and steps through the opening; the ball keeps its HP
    // (the fight's fire is not what these tests look at).
    template <class Boss> Boss* Fighting(int world, MapData map, const std::string& bossName, Vector2 bossAt) {
        map.WorldIndex = world;
        map.StageIndex = 4;
        map.Objects.push_back(Object(bossName, bossAt));
        WriteMap(world, 4, 1, map);
        if (!Start(world, 4)) {
            ADD_FAILURE() << "the arena did not start";
            return nullptr;
        }
        if (!Until([] { return Fight()->IsBossBattle() && !Fight()->IsOpening(); }, 10)) {
            ADD_FAILURE() << "no fight opened";
            return nullptr;
        }
        Stat()->GetDamage(-99);
        return dynamic_cast<Boss*>(Fight()->Boss());
    }
};

// The tree throws the apple at the shake of its crown only when none is about: not while one
// falls or lies, not while the ball carries one, not while the first cannon holds one.
struct ThrowCase {
    const char* name;
    bool expectThrow;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
class TreeThrowTest : public LastBossesTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(TreeThrowTest, ThrowsTheAppleOnlyWhenNoneIsAbout) {
    const std::string which = GetParam().name;
    MapData map = GroundMap({6, 2.5f});
    map.Objects.push_back(Object("ValveSwitch", {16.5f, 2.5f}));
    map.Objects.push_back(Object("WaterCannon", {12, 3}));
    map.Objects.push_back(Object("BossApple", {9, 2.5f}));
    map.Objects.push_back(Object("BossLaser", {2.5f, 20}));
    map.Objects.push_back(Object("BossLaser", {15.5f, 20}));
    Boss_Tree* tree = Fighting<Boss_Tree>(10, map, "Tree", {9, 20});
    ASSERT_NE(tree, nullptr);
    BossApple* apple = StageObjects::Last<BossApple>();
    BossWaterCannon* cannon = StageObjects::Last<BossWaterCannon>();
    ASSERT_TRUE(apple && cannon);
    ASSERT_TRUE(tree->CanThrowApple());

    if (which == "out") {
        apple->Throw();
        // Out of the ball's way wherever it lands.
        Ball()->WarpPosition({apple->Destination().x < 7 ? 6.5f : 1.0f, 2.5f});
        ASSERT_TRUE(Until([&] { return apple->IsTakeable(); }, 4));
    } else if (which == "carried") {
        Ball()->SetCannonBullet(true);
    } else if (which == "loaded") {
        Ball()->SetCannonBullet(true);
        Ball()->WarpPosition({12, 3});
        ASSERT_TRUE(Until([&] { return cannon->IsLaunched(); }, 0.5f));
        Ball()->WarpPosition({6, 2.5f});
    }
    const Vector2 lying = apple->Destination();
    EXPECT_EQ(tree->CanThrowApple(), GetParam().expectThrow);

    // Through the rings and triples to the shake, and on to the burst that follows it.
    bool thrown = false;
    ASSERT_TRUE(Until(
        [&] {
            Stat()->GetDamage(-99);
            const bool out = apple->gameObject().activeSelf();
            thrown = thrown || (which == "out" ? apple->IsMove() || !apple->IsTakeable() : out);
            return tree->Step() == Boss_Tree::Burst;
        },
        40));
    EXPECT_EQ(thrown, GetParam().expectThrow);
    if (which == "out") {
        EXPECT_EQ(apple->Destination(), lying) << "the lying apple stays where it fell";
    }
    if (which == "loaded") {
        EXPECT_TRUE(cannon->IsLaunched());
    }
}
INSTANTIATE_TEST_SUITE_P(Tree, TreeThrowTest,
                         ::testing::Values(ThrowCase{"none", true}, ThrowCase{"out", false}, ThrowCase{"carried", false},
                                           ThrowCase{"loaded", false}),
                         [](const ::testing::TestParamInfo<ThrowCase>& p) { return std::string(p.param.name); });

// The snowman places a volley of three targets under the ball and sets them off in the order
// they were placed; with one target still out elsewhere, the third placement finds none free,
// its slot stays empty, and its beat sets off nothing (the busy target is left alone).
TEST_F(LastBossesTest, SnowmanSetsOffItsTargetsInPlacementOrderSkippingAnEmptySlot) {
    MapData map = GroundMap({3, 2.5f});
    map.Objects.push_back(Object("ValveSwitch", {16.5f, 2.5f}));
    map.Objects.push_back(Object("WaterCannon", {12, 3}));
    Boss_Snowman* snowman = Fighting<Boss_Snowman>(5, map, "Snowman", {9, 20});
    ASSERT_NE(snowman, nullptr);
    const auto& targets = snowman->Targets();
    ASSERT_EQ(targets.size(), 3u);
    TargetBullet* busy = targets[1].Get();
    busy->Aim({15, 10});

    // Three placements, 0.5 s apart, each under the ball where it then is.
    const float spots[] = {3, 7, 11};
    int placed = 0;
    ASSERT_TRUE(Until(
        [&] {
            Stat()->GetDamage(-99);
            const size_t n = snowman->AimedTargets().size();
            if (n > static_cast<size_t>(placed)) {
                placed = static_cast<int>(n);
                if (placed < 3) Ball()->WarpPosition({spots[placed], 2.5f});
            }
            return snowman->Step() == Boss_Snowman::Detonate;
        },
        8));
    const std::vector<TargetBullet*> aimed = snowman->AimedTargets();
    ASSERT_EQ(aimed.size(), 3u);
    EXPECT_EQ(aimed[0], targets[0].Get());
    EXPECT_EQ(aimed[1], targets[2].Get()) << "the busy target is passed over";
    EXPECT_EQ(aimed[2], nullptr) << "no target free for the third placement";
    EXPECT_NEAR(aimed[0]->transform().position().x, spots[0], 0.5f);
    EXPECT_NEAR(aimed[1]->transform().position().x, spots[1], 0.5f);

    // The detonation: the first placed goes first, then the second; the empty slot's beat
    // leaves the busy target out.
    std::vector<TargetBullet*> order;
    ASSERT_TRUE(Until(
        [&] {
            Stat()->GetDamage(-99);
            for (TargetBullet* t : aimed)
                if (t && !t->IsActive() && std::find(order.begin(), order.end(), t) == order.end()) order.push_back(t);
            return snowman->Step() != Boss_Snowman::Detonate;
        },
        6));
    EXPECT_EQ(order, (std::vector<TargetBullet*>{aimed[0], aimed[1]}));
    EXPECT_TRUE(busy->IsActive());
    EXPECT_EQ(snowman->Step(), Boss_Snowman::Mark) << "a second volley follows the first";
}

}  // namespace
}  // namespace hamroll::test
