#pragma once
// The analytics events of the game: stages and adventures completed and failed, the tutorial
// and the shop's purchases, sent to the analytics service (engine/services/Analytics.h).
// Lives on a persistent object beside AchievementCheckManager; the first one keeps the place.
#include <string>

#include "engine/core/Object.h"

namespace hamroll {

class AnalyticsChecker : public Component {
    HAMROLL_COMPONENT(AnalyticsChecker)
public:
    static AnalyticsChecker* Instance();

    // Level names: "{world}-{stage}" for a stage, "{world}-A" for a world's adventure.
    void CheckStageClear(int i, int stage);
    void CheckAdventureClear(int i);
    void CheckAdventureGameOver(int i);
    void CheckTutorialClear();
    // Store clicks paid in coins: "HAM" for a draw, "{item type}-{pack size}" for an item pack.
    void CheckHamsterPurchase();
    void CheckItemPurchase(int itemtype, int itemcount);

    static std::string StageLevelName(int world, int stage);
    static std::string AdventureLevelName(int world);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hamroll
