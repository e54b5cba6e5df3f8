#pragma once
// Game-wide constants shared by every subsystem.
#include <cstdint>

#include "game/save/SaveDataParameter.h"

namespace hamroll {

class Constant {
public:
    // Items the player can take into a run; the values index the save record's Items.
    enum class ItemType : int { MasterKey = 0, Almond = 1, Nut = 2, Vitamin = 3 };

    static constexpr int TotalStageInWorld = 4;      // three acts and a boss in the map-flag index
    static constexpr int TotalWorld = 10;
    static constexpr int AdventureModeTime = 900;    // seconds of the adventure countdown
    static constexpr int MaxElapsedTime = 5999;      // 99:59, also the no-record time
    static constexpr int MaxSeed = SaveDataParameter::MaxSeed;
    static constexpr int MaxSeedOver = 20;
    static constexpr int SeedCounter = 720;          // seconds to regrow one seed
    static constexpr uint8_t MaxAdTicket = SaveDataParameter::MaxAdTicket;  // seed rewards for ads per day
    static constexpr uint8_t NormalModeSeed = 3;     // seeds for a retry after a game over
    static constexpr uint8_t AdventureModeSeed = 5;  // seeds to start adventure mode
    static constexpr int AdTime = SaveDataParameter::AdCooldown;  // cooldown of the main-menu ad reward, seconds
    static constexpr int NormalModeStarScore = 1000;
    static constexpr int ExtendedScore = 50000;
    static constexpr int ExtendBonus = 200;
    static constexpr int MinCoinDoor = 15;
    static constexpr int MaxCoinDoor = 30;
    static constexpr int CoinDoorAdd = 3;
    static constexpr float MaxSpeed = 14.0f;
    static constexpr float MinSpeed = 9.0f;
};
static_assert(static_cast<int>(Constant::ItemType::Vitamin) == SaveDataParameter::VitaminItem);

}  // namespace hamroll
