// The rules of the in-game panels and result popups: heart looks, stars, first-time coins,
// best times, the tutorial's gift and the retry cost.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/GameResults.h"

namespace hamroll::test {
namespace {

using M = GaugeMode;

// Checks the result rules as plain function calls, with no scene loaded. The heart and star rules
// depend on their arguments alone and are run from tables. The reward, score and retry rules work
// on a SaveData made in the test, and where one save is used for several calls, each builds on
// what the last one stored.
TEST(GameResults, HeartLooks) {
    struct Case { int base, bonus, hp; std::vector<M> looks; };
    // Health above the base turns hearts special from the left: 5 on a base of 3 gives two, 4
    // gives one. A positive bonus adds no hearts to the row, while a negative one shortens it, 3 -
    // 1 = 2.
    const Case cases[] = {
        {3, 2, 5, {M::Special, M::Special, M::On}},
        {3, 2, 4, {M::Special, M::On, M::On}},
        {3, 2, 2, {M::On, M::On, M::Empty}},
        {3, 0, 3, {M::On, M::On, M::On}},
        {3, 0, 0, {M::Empty, M::Empty, M::Empty}},
        {3, -1, 2, {M::On, M::On}},  // a weakening ball shows fewer hearts
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeartLooks(c.base, c.bonus, c.hp), c.looks) << c.base << "+" << c.bonus << " at " << c.hp;
}

TEST(GameResults, StarsAndTheirMarks) {
    struct Case { bool timeOut, fullHp; int stars; std::vector<int> marks; };
    // Clearing gives mark 0, staying in time mark 1 and full health mark 2; the star count is the
    // number of marks.
    const Case cases[] = {
        {false, true, 3, {0, 1, 2}},
        {true, true, 2, {0, 2}},
        {false, false, 2, {0, 1}},
        {true, false, 1, {0}},
    };
    for (const Case& c : cases) {
        std::vector<int> marks;
        EXPECT_EQ(CalculateStarCount(c.timeOut, c.fullHp, &marks), c.stars);
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(GameResults, StarsPayOnceAndTimesOnlyImprove) {
    SaveData save;
    const auto flag = SaveDataParameter::MapFlag{3};
    int coins = save.GetCoin();
    // Each step: stars won, seconds taken -> coins paid, stored stars, stored time.
    struct Step { int stars, seconds, paid, stored, time; bool best; };
    // Each star won for the first time pays 40 coins: two pay 80, the third 40 more, then nothing.
    // Time is judged apart from stars, so one star in 50 s still beats 60 s.
    const Step steps[] = {
        {2, 80, 80, 2, 80, true},
        {3, 95, 40, 3, 80, false},  // a slower clear keeps the faster time
        {3, 60, 0, 3, 60, true},
        {1, 50, 0, 3, 50, true},    // fewer stars never overwrite more
    };
    for (const Step& s : steps) {
        ClearReward r = ApplyStageClear(save, flag, s.stars, s.seconds);
        EXPECT_EQ(r.coins, s.paid);
        EXPECT_EQ(r.newBestTime, s.best);
        coins += s.paid;
        EXPECT_EQ(save.GetCoin(), coins);
        EXPECT_EQ(save.GetMapClear(flag), s.stored);
        EXPECT_EQ(save.GetMapTime(flag), s.time);
    }
}

TEST(GameResults, TutorialGiftOnlyTheFirstTime) {
    SaveData save;
    save.SetTutorialStageClear(0);
    int coins = save.GetCoin();
    EXPECT_EQ(ApplyTutorialClear(save), FirstCompletionCoins);
    // The first call stored the clear, so the second finds it and pays nothing.
    EXPECT_EQ(ApplyTutorialClear(save), 0);
    EXPECT_EQ(save.GetCoin(), coins + FirstCompletionCoins);
    EXPECT_EQ(save.GetTutorialStageClear(), 1);
}

TEST(GameResults, AdventureScoreFromProgressAndBestTime) {
    struct Case { int maps, seconds, score; };
    // 1000 points a map plus 3 for each second under 5999: 300 s leaves 5699, so 21 maps give
    // 21000 + 17097 = 38097.
    for (const Case& c : {Case{0, 5999, 0}, Case{7, 5999, 7000}, Case{0, 5998, 3}, Case{21, 300, 21000 + 5699 * 3}}) {
        SaveData save;
        save.SetAdventureStatus(3, c.maps);
        save.SetAdventureTime(3, c.seconds);
        EXPECT_EQ(AdventureScore(save, 3), c.score) << c.maps << " maps in " << c.seconds << " s";
        EXPECT_EQ(AdventureScore(save, 4), 0) << "another world";
    }
}

TEST(GameResults, RetryCostsSeedsUntilThreeStars) {
    SaveData save;
    const auto flag = SaveDataParameter::MapFlag{5};
    // No stored clear costs the same 3 seeds as two stars.
    EXPECT_EQ(RetryCost(save, flag), 3);
    save.SetMapClear(flag, 2);
    EXPECT_EQ(RetryCost(save, flag), 3);
    save.SetMapClear(flag, 3);
    EXPECT_EQ(RetryCost(save, flag), 0);
}

}  // namespace
}  // namespace hamroll::test
