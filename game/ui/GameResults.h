#pragma once
// The rules behind the in-game panels and result popups, kept apart from their widgets so they
// can be checked on their own: heart looks, stars, coins and best times, retry costs.
#include <vector>

#include "game/save/SaveData.h"

namespace hamroll {

// How one HP heart looks.
enum class GaugeMode : int { Off = 0, On = 1, Special = 2, Empty = 3 };

// The hearts of a hamster with `baseHp` and a ball adding `bonusHp` (may be negative), at `hp`.
// The count is the hamster's own maximum (or the sum when the bonus is negative); HP above that
// colours the left-most hearts Special, lost HP empties hearts from the right.
std::vector<GaugeMode> HeartLooks(int baseHp, int bonusHp, int hp);

// Stars of a won act: clear, plus the time star while the bonus countdown has not run out,
// plus the full-HP star. `marks` receives the indices (0 clear, 1 time, 2 full HP) to animate.
int CalculateStarCount(bool timeOut, bool fullHp, std::vector<int>* marks = nullptr);

struct ClearReward {
    int stars = 0;
    int coins = 0;          // paid now (40 per star not held before)
    bool newBestTime = false;
};

// Coins paid for each star the first time it is won.
inline constexpr int CoinPerStar = 40;
// The one-time gifts of the tutorial's and an adventure's first completion.
inline constexpr int FirstCompletionCoins = 300;

// Scores an act or boss clear into the save: the larger star count, the smaller time, the coins.
ClearReward ApplyStageClear(SaveData& save, SaveDataParameter::MapFlag flag, int stars, int seconds);
// The tutorial's gift: coins only the first time (the save's tutorial value then becomes 1).
// Answers the coins paid.
int ApplyTutorialClear(SaveData& save);

// The adventure score of a world: progress (maps reached) x 1000 plus 3 for every second under
// 99:59 of the best total time; 0 for a world never played.
int AdventureScore(const SaveData& save, int world);

// Seeds a retry after a game over costs: nothing once the act has all three stars.
int RetryCost(const SaveData& save, SaveDataParameter::MapFlag flag);

}  // namespace hamroll
