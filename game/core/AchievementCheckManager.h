#pragma once
// The player's total score and the game-service achievements. The score sums a "discovery"
// score per act and boss stage (stars and best time) and an adventure score per world (levels
// reached and best time); the ranking tab shows it, pays a level bonus for every 50,000 points
// and posts it to the leaderboard. Check(index) unlocks achievement `index` (0..17) when its
// condition holds; the places that change what a condition reads call it (stage clears, doors,
// monsters, the shop, adventure starts, every coin change through the save manager).
//
// Lives on a persistent object; the first one keeps the place, a later one destroys itself.
#include <array>
#include <string>

#include "engine/core/Object.h"

namespace hamroll {

class SaveData;

struct AchievementInfo {
    const char* name;       // our name, also the identifier of the local game services
    const char* androidId;  // the identifiers the phone services issued
    const char* iosId;
};

class AchievementCheckManager : public Component {
    HAMROLL_COMPONENT(AchievementCheckManager)
public:
    static constexpr int AchievementCount = 18;
    static constexpr const char* leaderboard_tumbleton__adventure_level = "CgkIhamroll_lb_adventure_level";
    static const std::array<AchievementInfo, AchievementCount>& Achievements();
    // The identifier to report achievement `index` with on the running platform.
    static std::string AchievementId(int index);

    static AchievementCheckManager* Instance();

    // Scores of the current save (0 without one). A stage: (5000 at 3 stars, else stars x 1000)
    // + 5999 - best time; a world's adventure: levels x 1000 + (5999 - best time) x 3.
    int CalculateDiscoverScore(int world, int stage) const;
    int CalculateAdventureScore(int world) const;
    // All 40 stages and the 10 worlds; also kept as preCalculatedScore.
    int CalculateScore();
    int PreCalculatedScore() const { return preCalculatedScore_; }

    // Reports achievement `index` unlocked (100 percent) when its condition holds; nothing in
    // the tester build, for an index outside 0..17, or without a save.
    void Check(int index);

    // The rules on their own.
    static int DiscoverScore(int stars, int bestSeconds);
    static int AdventureScore(int status, int bestSeconds);
    static int TotalScore(const SaveData& save);
    // Whether the condition of `index` holds for `save`, the last total `score` and a run
    // without a miss so far (`noMiss`).
    static bool Condition(int index, const SaveData& save, int score, bool noMiss);

    void Awake() override;
    void OnDestroy() override;

private:
    int preCalculatedScore_ = 0;
};

// Check(index) on the one instance; nothing when there is none (a bare test scene).
inline void CheckAchievement(int index) {
    if (AchievementCheckManager* a = AchievementCheckManager::Instance()) a->Check(index);
}

}  // namespace hamroll
