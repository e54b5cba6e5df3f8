/*
 * Works out heart looks, stars, rewards and retry costs from plain values and the save.
 * CalculateStarCount's result is what ApplyStageClear compares with the stars already held.
 */
#include "game/ui/GameResults.h"

#include "game/core/AchievementCheckManager.h"
#include "game/core/Constant.h"

namespace hamroll {

std::vector<GaugeMode> HeartLooks(int baseHp, int bonusHp, int hp) {
    int sum = baseHp + bonusHp;
    int shown = bonusHp < 0 ? sum : baseHp;
    std::vector<GaugeMode> looks;
    for (int i = 0; i < shown; ++i) {
        // With base 3, bonus 2 and hp 5, hearts 0 and 1 are Special (3 < 5, 3 < 4) and heart 2 is
        // On. At hp 2 the row is On, On, Empty.
        if (shown < hp - i) looks.push_back(GaugeMode::Special);
        else looks.push_back(i < hp ? GaugeMode::On : GaugeMode::Empty);
    }
    return looks;
}

int CalculateStarCount(bool timeOut, bool fullHp, std::vector<int>* marks) {
    if (marks) marks->assign({0});
    int stars = 1;
    if (!timeOut) {
        ++stars;
        if (marks) marks->push_back(1);
    }
    if (fullHp) {
        ++stars;
        if (marks) marks->push_back(2);
    }
    return stars;
}

ClearReward ApplyStageClear(SaveData& save, SaveDataParameter::MapFlag flag, int stars, int seconds) {
    ClearReward r;
    r.stars = stars;
    // A stage without a record of its own (a bonus arena) pays and records nothing.
    if (static_cast<int>(flag) < 0 || static_cast<int>(flag) >= SaveDataParameter::MapFlagCount) return r;
    // Read before the new count is stored below: 3 stars over 1 held pays 2 x 40 = 80, and an
    // equal or lower count pays nothing.
    int newStars = stars - save.GetMapClear(flag);
    r.coins = newStars >= 1 ? CoinPerStar * newStars : 0;
    r.newBestTime = seconds < save.GetMapTime(flag);
    if (r.coins > 0) save.SetCoin(r.coins, SaveData::Operation::Add);
    save.SetMapClear(flag, stars);
    save.SetMapTime(flag, seconds);
    return r;
}

int ApplyTutorialClear(SaveData& save) {
    // The saved value is both the test and the mark, so a second clear pays 0.
    if (save.GetTutorialStageClear() > 0) return 0;
    save.SetCoin(FirstCompletionCoins, SaveData::Operation::Add);
    save.SetTutorialStageClear(1);
    return FirstCompletionCoins;
}

int AdventureScore(const SaveData& save, int world) {
    return AchievementCheckManager::AdventureScore(save.GetAdventureStatus(world), save.GetAdventureTime(world));
}

int RetryCost(const SaveData& save, SaveDataParameter::MapFlag flag) {
    return save.GetMapClear(flag) >= 3 ? 0 : Constant::NormalModeSeed;
}

}  // namespace hamroll
