/*
 * Turns the save's stars, times and counters into scores and reports achievements to the game
 * service. The static scoring functions and Condition work on the values handed to them, while the
 * instance methods fetch the current save and give 0 or do nothing without one. CalculateScore
 * stores its total in preCalculatedScore_, and Check judges the score achievements by that stored
 * number, so CalculateScore has to run first for them to see the present score. Worlds and stages
 * are counted from 1.
 */
#include "game/core/AchievementCheckManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/services/GameServices.h"
#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"

namespace hamroll {
namespace {
// Function-local, so the reference is created on first use and does not depend on static
// initialization order.
Ref<AchievementCheckManager>& TheInstance() {
    static Ref<AchievementCheckManager> instance;
    return instance;
}

constexpr int WorldCount = 10;
constexpr int StagesPerWorld = 4;
constexpr int BossStage = 4;
constexpr int FullAdventure = 21;

using Flag = SaveDataParameter::MapFlag;

int StarsAt(const SaveData& save, int world, int stage) {
    return save.GetMapClear(GameData::GetMapFlag(world, stage));
}
// The comparison adds 0 or 1. bossOnly starts the inner loop at stage 4, so at most 10 stages
// count with it and 40 without.
int ThreeStarStages(const SaveData& save, bool bossOnly) {
    int n = 0;
    for (int w = 1; w <= WorldCount; ++w)
        for (int s = bossOnly ? BossStage : 1; s <= StagesPerWorld; ++s) n += StarsAt(save, w, s) == 3;
    return n;
}
template <class Pred> bool AnyWorld(Pred pred) {
    for (int w = 1; w <= WorldCount; ++w)
        if (pred(w)) return true;
    return false;
}
// Null when there is no GameData or it holds no save, so callers cover both cases with one check.
SaveData* CurrentSave() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}
}  // namespace

// The position in the table is the achievement's index and must match the case numbers in
// Condition and the index passed to Check; moving a row would report a different achievement from
// the one tested.
const std::array<AchievementInfo, AchievementCheckManager::AchievementCount>& AchievementCheckManager::Achievements() {
    static const std::array<AchievementInfo, AchievementCount> table{{
        {"achievement_welcome_to_undercity", "CgkIhamroll_ach_00", "hamroll.achievement.00"},
        {"achievement_3_star_general", "CgkIhamroll_ach_01", "hamroll.achievement.01"},
        {"achievement_rabbit_of_caerbannog", "CgkIhamroll_ach_02", "hamroll.achievement.02"},
        {"achievement_tomb_raider", "CgkIhamroll_ach_03", "hamroll.achievement.03"},
        {"achievement_speedrunner", "CgkIhamroll_ach_04", "hamroll.achievement.04"},
        {"achievement_tas", "CgkIhamroll_ach_05", "hamroll.achievement.05"},
        {"achievement_youre_rich", "CgkIhamroll_ach_06", "hamroll.achievement.06"},
        {"achievement_youre_a_vip", "CgkIhamroll_ach_07", "hamroll.achievement.07"},
        {"achievement_youre_sociable", "CgkIhamroll_ach_08", "hamroll.achievement.08"},
        {"achievement_outsider", "CgkIhamroll_ach_09", "hamroll.achievement.09"},
        {"achievement_wild_life", "CgkIhamroll_ach_10", "hamroll.achievement.10"},
        {"achievement_apex_predator", "CgkIhamroll_ach_11", "hamroll.achievement.11"},
        {"achievement_first_travel", "CgkIhamroll_ach_12", "hamroll.achievement.12"},
        {"achievement_pathfinders_first_step", "CgkIhamroll_ach_13", "hamroll.achievement.13"},
        {"achievement_adventurers_first_step", "CgkIhamroll_ach_14", "hamroll.achievement.14"},
        {"achievement_heres_your_package", "CgkIhamroll_ach_15", "hamroll.achievement.15"},
        {"achievement_invasive_species", "CgkIhamroll_ach_16", "hamroll.achievement.16"},
        {"achievement_prepare_for_hibernation", "CgkIhamroll_ach_17", "hamroll.achievement.17"},
    }};
    return table;
}

std::string AchievementCheckManager::AchievementId(int index) {
    if (index < 0 || index >= AchievementCount) return "";
    const AchievementInfo& a = Achievements()[static_cast<size_t>(index)];
    switch (Application::platform()) {
        case RuntimePlatform::Android: return a.androidId;
        case RuntimePlatform::IPhone: return a.iosId;
        case RuntimePlatform::Desktop: return a.name;
    }
    // Reached for a platform value that matches no case.
    return "";
}

AchievementCheckManager* AchievementCheckManager::Instance() { return TheInstance().Get(); }

void AchievementCheckManager::Awake() {
    if (Instance()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheInstance() = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void AchievementCheckManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the first one's
    // registration.
    if (Instance() == this) TheInstance().Reset();
}

// A time beyond the no-record value counts as no record, so no part of the score goes negative.
int AchievementCheckManager::DiscoverScore(int stars, int bestSeconds) {
    const int starScore = stars >= 3 ? 5000 : stars * Constant::NormalModeStarScore;
    // 3 stars in 90 s give 5000 + 5999 - 90 = 10909; no stars and no record give 0.
    return starScore + Constant::MaxElapsedTime - std::min(bestSeconds, Constant::MaxElapsedTime);
}

int AchievementCheckManager::AdventureScore(int status, int bestSeconds) {
    // Status 21 in 600 s gives 21000 + 5399 x 3 = 37197.
    return status * 1000 + (Constant::MaxElapsedTime - std::min(bestSeconds, Constant::MaxElapsedTime)) * 3;
}

int AchievementCheckManager::TotalScore(const SaveData& save) {
    int total = 0;
    for (int w = 1; w <= WorldCount; ++w) {
        for (int s = 1; s <= StagesPerWorld; ++s) {
            const Flag f = GameData::GetMapFlag(w, s);
            total += DiscoverScore(save.GetMapClear(f), save.GetMapTime(f));
        }
        // Added once per world, outside the stage loop.
        total += AdventureScore(save.GetAdventureStatus(w), save.GetAdventureTime(w));
    }
    return total;
}

int AchievementCheckManager::CalculateDiscoverScore(int world, int stage) const {
    const SaveData* save = CurrentSave();
    if (!save) return 0;
    const Flag f = GameData::GetMapFlag(world, stage);
    return DiscoverScore(save->GetMapClear(f), save->GetMapTime(f));
}

int AchievementCheckManager::CalculateAdventureScore(int world) const {
    const SaveData* save = CurrentSave();
    return save ? AdventureScore(save->GetAdventureStatus(world), save->GetAdventureTime(world)) : 0;
}

int AchievementCheckManager::CalculateScore() {
    const SaveData* save = CurrentSave();
    // The stored total is overwritten with 0 when no save exists, so an old score does not linger.
    preCalculatedScore_ = save ? TotalScore(*save) : 0;
    return preCalculatedScore_;
}

bool AchievementCheckManager::Condition(int index, const SaveData& save, int score, bool noMiss) {
    using P = SaveDataParameter::AchievementParameter;
    switch (index) {
        case 0: {
            int stars = 0;
            for (int s = 1; s <= StagesPerWorld; ++s) stars += StarsAt(save, 1, s);
            // 12 stands for 3 stars in each of the 4 stages of world 1, boss included.
            return stars >= 12;
        }
        case 1: return ThreeStarStages(save, true) >= 3;
        case 2: return ThreeStarStages(save, false) >= 20;
        case 3: return save.GetAchievementCount(P::COIN_DOOR) >= 10;
        // A world without a recorded time stands at the no-record value of 5999, so it does not
        // pass for a fast run.
        case 4: return AnyWorld([&](int w) { return save.GetAdventureTime(w) <= 600; });
        case 5: return noMiss;
        case 6: return save.GetCoin() >= 1000;
        case 7: return save.GetAchievementCount(P::GACHA_COUNT) >= 5;
        case 8: return std::count(save.data.HamsterData.begin(), save.data.HamsterData.end(), true) >= 5;
        case 9: return score >= 100000;
        case 10: return score >= 200000;
        case 11: return score >= 400000;
        case 12: return save.GetTutorialStageClear() == 1;
        case 13: return save.GetMapClear(Flag::STAGE1BOSS) > 0;
        case 14: return AnyWorld([&](int w) { return save.GetAdventureStatus(w) >= FullAdventure; });
        case 15: return save.GetAchievementCount(P::DOOR) >= 100;
        case 16: return save.GetAchievementCount(P::KILL_MONSTER) >= 100;
        case 17: return save.GetAchievementCount(P::SEED) >= 100;
        default: return false;
    }
}

void AchievementCheckManager::Check(int index) {
    GameData* data = GameData::Instance();
    // The save is tested here because Condition takes it by reference.
    if (!data || data->IsDebug || index < 0 || index >= AchievementCount || !data->Save()) return;
    GameCtrl* ctrl = GameCtrl::Current();
    // Without a current GameCtrl the no-miss flag is false, so index 5 cannot be reported then.
    if (!Condition(index, *data->Save(), preCalculatedScore_, ctrl && ctrl->IsNoMiss)) return;
    // Nothing here remembers earlier reports, so a condition that stays true is reported again at
    // every call.
    GameServices::Client().ReportProgress(AchievementId(index), 100.0, nullptr);
}

}  // namespace hamroll
