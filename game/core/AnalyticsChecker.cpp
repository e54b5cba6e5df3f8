/*
 * Turns game events into calls on the analytics client, building the level and item names on the
 * way. The reporting methods keep no state of their own; the registered instance is the one shared
 * object through which they are reached.
 */
#include "game/core/AnalyticsChecker.h"

#include "engine/core/Ref.h"
#include "engine/services/Analytics.h"

namespace hamroll {
namespace {
Ref<AnalyticsChecker>& TheInstance() {
    static Ref<AnalyticsChecker> instance;
    return instance;
}
}  // namespace

AnalyticsChecker* AnalyticsChecker::Instance() { return TheInstance().Get(); }

void AnalyticsChecker::Awake() {
    if (Instance()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheInstance() = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void AnalyticsChecker::OnDestroy() {
    // A rejected duplicate is destroyed as well; the comparison keeps it from clearing the first
    // instance.
    if (Instance() == this) TheInstance().Reset();
}

std::string AnalyticsChecker::StageLevelName(int world, int stage) {
    // World 2, stage 3 gives "2-3".
    return std::to_string(world) + "-" + std::to_string(stage);
}
std::string AnalyticsChecker::AdventureLevelName(int world) { return std::to_string(world) + "-A"; }

void AnalyticsChecker::CheckStageClear(int i, int stage) { Analytics::Client().LevelComplete(StageLevelName(i, stage)); }
void AnalyticsChecker::CheckAdventureClear(int i) { Analytics::Client().LevelComplete(AdventureLevelName(i)); }
void AnalyticsChecker::CheckAdventureGameOver(int i) { Analytics::Client().LevelFail(AdventureLevelName(i)); }
void AnalyticsChecker::CheckTutorialClear() { Analytics::Client().TutorialComplete(); }
void AnalyticsChecker::CheckHamsterPurchase() { Analytics::Client().StoreItemClick(StoreType::SoftCurrency, "HAM"); }
void AnalyticsChecker::CheckItemPurchase(int itemtype, int itemcount) {
    // Item type 1 in a pack of 5 is reported as "1-5".
    Analytics::Client().StoreItemClick(StoreType::SoftCurrency, std::to_string(itemtype) + "-" + std::to_string(itemcount));
}

}  // namespace hamroll
