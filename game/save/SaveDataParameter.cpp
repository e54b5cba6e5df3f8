/*
 * Builds a progress record with its defaults, turns it into a JSON object and reads it back. The
 * constructor sizes the arrays, and the Initialize methods then overwrite the elements without
 * changing any length. Reading starts from such a default record and lays the JSON members over it
 * through one RecordReader, whose state is checked once at the end. The two free functions at the
 * bottom give generic JSON code the same two conversions.
 */
#include "game/save/SaveDataParameter.h"

#include <stdexcept>

#include "engine/core/Log.h"

#include "game/save/RecordReader.h"

namespace hamroll {

// The sizes must be in place before the Initialize calls, which loop over existing elements and
// would do nothing on empty arrays. The parentheses matter: MapTimeData{40, 0} would be a list of
// two numbers, not forty zeros.
SaveDataParameter::SaveDataParameter()
    : MapFlagData(MapFlagCount, 0),
      MapTimeData(MapFlagCount, 0),
      AdventureClearData(WorldSlotCount, 0),
      AdventureTimeData(WorldSlotCount, 0),
      HamsterData(MaxHamsterCount, false),
      BallData(MaxBallCount, false),
      IsViewCutscene(WorldSlotCount, false),
      Items(ItemTypeCount, 0),
      AchievementCount(AchievementParameterCount, 0),
      IsNewMenu(MenuFlowCount, false),
      AdTime(AdTypeCount, 0) {
    InitializeMapTimeData();
    InitializeAdTime();
    InitializeAdventureTimeData();
    InitializeItem();
}

// 0 would look faster than any real run, so an unplayed stage holds the high value 5999 (99
// minutes 59 seconds).
void SaveDataParameter::InitializeMapTimeData() {
    for (auto& t : MapTimeData) t = NoRecordTime;
}

// A new record starts with the full cooldown still to run. 900 is the same number as AdCooldown in
// the header, so the two must be changed together.
void SaveDataParameter::InitializeAdTime() {
    for (auto& t : AdTime) t = 900;
}

// Slot 0 is filled as well, although worlds count from 1: eleven slots serve worlds 1 to 10.
void SaveDataParameter::InitializeAdventureTimeData() {
    for (auto& c : AdventureClearData) c = 0;
    for (auto& t : AdventureTimeData) t = NoRecordTime;
}

// The loop must come first, or it would overwrite the vitamins; a new record ends up with 1, 1, 1,
// 3.
void SaveDataParameter::InitializeItem() {
    for (auto& i : Items) i = 1;
    if (Items.size() > 3) Items[3] = 3;  // vitamins
}

// Each key must match the one in FromJson letter for letter. A field added only here would be
// saved but come back as its default.
Json SaveDataParameter::ToJson() const {
    Json j = Json::object();
    j["AppVersion"] = AppVersion;
    j["Date"] = Date;
    j["Coin"] = Coin;
    j["Seed"] = Seed;
    j["CurrentHamster"] = CurrentHamster;
    j["CurrentBall"] = CurrentBall;
    j["CurrentSeedTime"] = CurrentSeedTime;
    j["CurrentSeedAdRemain"] = CurrentSeedAdRemain;
    j["TutorialClear"] = TutorialClear;
    j["CurrentTutorialProgress"] = CurrentTutorialProgress;
    j["MapFlagData"] = MapFlagData;
    j["MapTimeData"] = MapTimeData;
    j["AdventureClearData"] = AdventureClearData;
    j["AdventureTimeData"] = AdventureTimeData;
    j["HamsterData"] = HamsterData;
    j["BallData"] = BallData;
    j["IsViewCutscene"] = IsViewCutscene;
    j["Items"] = Items;
    j["AchievementCount"] = AchievementCount;
    j["LastSelectedHamsterIndex"] = LastSelectedHamsterIndex;
    j["LastSelectedBallIndex"] = LastSelectedBallIndex;
    j["LastSelectedWorldIndex"] = LastSelectedWorldIndex;
    j["IsNewMenu"] = IsNewMenu;
    j["LastLevelBonus"] = LastLevelBonus;
    j["AdTime"] = AdTime;
    j["isReviewPopupShowed"] = isReviewPopupShowed;
    return j;
}

std::optional<SaveDataParameter> SaveDataParameter::FromJson(const Json& json, const std::string& where,
                                                             std::string* error) {
    // Members absent from the JSON are left as this constructor set them.
    SaveDataParameter r;
    RecordReader in(json, where);
    if (!in.IsObject()) {
        if (error) *error = where + ": not a JSON object";
        return std::nullopt;
    }
    in.Text("AppVersion", r.AppVersion);
    in.Text("Date", r.Date);
    in.Int("Coin", r.Coin);
    in.Int("Seed", r.Seed);
    in.Int("CurrentHamster", r.CurrentHamster);
    in.Int("CurrentBall", r.CurrentBall);
    in.Int("CurrentSeedTime", r.CurrentSeedTime);
    in.Int("CurrentSeedAdRemain", r.CurrentSeedAdRemain);
    in.Int("TutorialClear", r.TutorialClear);
    in.Int("CurrentTutorialProgress", r.CurrentTutorialProgress);
    in.Bytes("MapFlagData", r.MapFlagData);
    in.Ints("MapTimeData", r.MapTimeData);
    in.Bytes("AdventureClearData", r.AdventureClearData);
    in.Ints("AdventureTimeData", r.AdventureTimeData);
    in.Bools("HamsterData", r.HamsterData);
    in.Bools("BallData", r.BallData);
    in.Bools("IsViewCutscene", r.IsViewCutscene);
    in.Bytes("Items", r.Items);
    in.Ints("AchievementCount", r.AchievementCount);
    in.Int("LastSelectedHamsterIndex", r.LastSelectedHamsterIndex);
    in.Int("LastSelectedBallIndex", r.LastSelectedBallIndex);
    in.Int("LastSelectedWorldIndex", r.LastSelectedWorldIndex);
    in.Bools("IsNewMenu", r.IsNewMenu);
    in.Int("LastLevelBonus", r.LastLevelBonus);
    in.Ints("AdTime", r.AdTime);
    in.Bool("isReviewPopupShowed", r.isReviewPopupShowed);
    // One check covers all the reads above. On a problem the whole of r is dropped, so the caller
    // does not get a half-filled record.
    if (!in.Ok()) {
        if (error) *error = in.Error();
        return std::nullopt;
    }
    return r;
}

// Acts on Seed alone: -3 becomes 0, while 0 and above stays. FromJson does not call it, so it is a
// separate step on a record already read.
void SaveDataParameter::RepairRanges(const std::string& where) {
    if (Seed < 0) {
        Log::Warning(where, " at /Seed: ", Seed, " is out of range; using 0");
        Seed = 0;
    }
}

std::optional<SaveDataParameter> SaveDataParameter::FromText(const std::string& text, const std::string& where, std::string* error) {
    return RecordFromText<SaveDataParameter>(text, where, error);
}

void to_json(Json& json, const SaveDataParameter& record) { json = record.ToJson(); }

// There is no return value to carry a failure, so it becomes an exception. The record is assigned
// only after a successful read and keeps its old contents when this throws.
void from_json(const Json& json, SaveDataParameter& record) {
    std::string error;
    auto read = SaveDataParameter::FromJson(json, "record", &error);
    if (!read) throw std::invalid_argument(error);
    record = std::move(*read);
}

}  // namespace hamroll
