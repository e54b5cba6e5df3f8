#pragma once
// The progress record: currencies, ownership, per-stage records and counters. Written as
// compact JSON whose members are the fields below, in this order, and read back the same way
// (members missing from the text keep the construction defaults). Only the save manager
// (SaveData) changes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace hamroll {

class SaveDataParameter {
public:
    // One act or boss stage of one world: (world - 1) * 4 + (stage - 1). STAGE means world.
    enum class MapFlag : int {
        STAGE1ACT1 = 0, STAGE1ACT2 = 1, STAGE1ACT3 = 2, STAGE1BOSS = 3,
        STAGE2ACT1 = 4, STAGE2ACT2 = 5, STAGE2ACT3 = 6, STAGE2BOSS = 7,
        STAGE3ACT1 = 8, STAGE3ACT2 = 9, STAGE3ACT3 = 10, STAGE3BOSS = 11,
        STAGE4ACT1 = 12, STAGE4ACT2 = 13, STAGE4ACT3 = 14, STAGE4BOSS = 15,
        STAGE5ACT1 = 16, STAGE5ACT2 = 17, STAGE5ACT3 = 18, STAGE5BOSS = 19,
        STAGE6ACT1 = 20, STAGE6ACT2 = 21, STAGE6ACT3 = 22, STAGE6BOSS = 23,
        STAGE7ACT1 = 24, STAGE7ACT2 = 25, STAGE7ACT3 = 26, STAGE7BOSS = 27,
        STAGE8ACT1 = 28, STAGE8ACT2 = 29, STAGE8ACT3 = 30, STAGE8BOSS = 31,
        STAGE9ACT1 = 32, STAGE9ACT2 = 33, STAGE9ACT3 = 34, STAGE9BOSS = 35,
        STAGE10ACT1 = 36, STAGE10ACT2 = 37, STAGE10ACT3 = 38, STAGE10BOSS = 39,
    };

    // Index of AchievementCount.
    enum class AchievementParameter : int { GACHA_COUNT = 0, COIN_DOOR = 1, DOOR = 2, KILL_MONSTER = 3, SEED = 4 };

    // Array sizes of a new record.
    static constexpr int MaxHamsterCount = 11;
    static constexpr int MaxBallCount = 8;
    static constexpr int MapFlagCount = 40;
    static constexpr int WorldSlotCount = 11;  // worlds + 1: indexed by world number
    static constexpr int ItemTypeCount = 4;
    static constexpr int AchievementParameterCount = 5;
    static constexpr int MenuFlowCount = 5;
    static constexpr int AdTypeCount = 1;
    static constexpr int NoRecordTime = 5999;
    // Limits the record keeps itself (the game's Constant repeats them from here).
    static constexpr int MaxSeed = 20;
    static constexpr uint8_t MaxAdTicket = 5;  // seed rewards for ads per day
    static constexpr int AdCooldown = 900;        // cooldown of the main-menu ad reward, seconds
    static constexpr int VitaminItem = 3;      // Items slot of the vitamin, three given to a new slot

    std::string AppVersion = "1.0.3";
    std::string Date = "2020:01:01:00:00:00";    // "yyyy:MM:dd:HH:mm:ss" of the last save
    int32_t Coin = 0;
    int32_t Seed = 20;
    int32_t CurrentHamster = 100001;             // hamster table unique index
    int32_t CurrentBall = 120001;                // ball table unique index
    int32_t CurrentSeedTime = 720;
    int32_t CurrentSeedAdRemain = 5;
    int32_t TutorialClear = -1;                  // -1 never entered, 0 entered, 1 cleared
    int32_t CurrentTutorialProgress = 0;
    std::vector<uint8_t> MapFlagData;            // [MapFlag] stars 0..3
    std::vector<int32_t> MapTimeData;            // [MapFlag] best seconds, 5999 none
    std::vector<uint8_t> AdventureClearData;     // [world] maps completed
    std::vector<int32_t> AdventureTimeData;      // [world] best seconds, 5999 none
    std::vector<bool> HamsterData;               // [hamster slot] owned
    std::vector<bool> BallData;                  // [ball slot] owned
    std::vector<bool> IsViewCutscene;            // [world - 1] opening seen
    std::vector<uint8_t> Items;                  // [ItemType] count held
    std::vector<int32_t> AchievementCount;       // [AchievementParameter]
    int32_t LastSelectedHamsterIndex = 0;
    int32_t LastSelectedBallIndex = 0;
    int32_t LastSelectedWorldIndex = 0;
    std::vector<bool> IsNewMenu;                 // [main-menu flow] shows the new mark
    int32_t LastLevelBonus = 0;
    std::vector<int32_t> AdTime;                 // [ad type] seconds of cooldown left
    bool isReviewPopupShowed = false;

    SaveDataParameter();

    void InitializeMapTimeData();
    void InitializeAdTime();
    void InitializeAdventureTimeData();
    void InitializeItem();

    Json ToJson() const;
    // A new record with the members of `json` over the defaults; nullopt with the first problem
    // (its place in the text) in *error when a member has the wrong type or range.
    static std::optional<SaveDataParameter> FromJson(const Json& json, const std::string& where,
                                                     std::string* error = nullptr);
    // The same from JSON text.
    static std::optional<SaveDataParameter> FromText(const std::string& text, const std::string& where,
                                                     std::string* error = nullptr);

    // Puts counts out of range (a hand-edited file) back into range, one warning line each.
    void RepairRanges(const std::string& where);

    bool operator==(const SaveDataParameter&) const = default;
};

// For ObjectExtension::DeepCopy and other generic JSON use.
void to_json(Json& json, const SaveDataParameter& record);
void from_json(const Json& json, SaveDataParameter& record);

}  // namespace hamroll
