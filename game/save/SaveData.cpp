/*
 * Keeps the player's progress and options in memory and moves them between memory, encrypted local
 * files and a cloud copy. Setters compute in 64 bits, clamp and store; an index out of range is
 * dropped on writing and gives a default on reading. Both Load and LoadCloud parse into a separate
 * record first and replace data only when that worked, then repair ranges, lengthen short arrays
 * and fix the selected hamster and ball. A flag for each file blocks later writes once it proved
 * unreadable or was deleted. Cloud work runs in callbacks that first check whether the object
 * still exists.
 */
#include "game/save/SaveData.h"

#include <cstdio>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/GameServices.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/save/SaveFile.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {
// Sizes of the ownership arrays while no context is registered or its catalogue count is still 0.
constexpr int kDefaultHamsterCount = SaveDataParameter::MaxHamsterCount;
constexpr int kDefaultBallCount = SaveDataParameter::MaxBallCount;

// Returns a reference to the stored pointer, so the same function serves for reading and for
// SetContext. The context is not owned: it has to outlive its use here or be replaced by null.
const ISaveContext*& Context() {
    static const ISaveContext* context = nullptr;
    return context;
}

bool IsTesterBuild() { return Context() && Context()->IsTesterBuild(); }

// The text of a string key; the key itself while no string table is loaded.
std::string Text(const char* key) {
    std::string text = StringLoader::GetString(key);
    return text.empty() ? key : text;
}

// Narrows by stopping at the limits instead of wrapping: 2147483647 plus 1, computed in 64 bits,
// stays 2147483647.
int32_t Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The value after the operation, or nullopt for an operation that changes nothing.
std::optional<int64_t> Apply(int64_t current, int64_t value, SaveData::Operation op) {
    // Both operands come from values of at most 32 bits, so the 64-bit sum or difference cannot
    // overflow. A number cast to Operation that matches no case reaches the nullopt below.
    switch (op) {
        case SaveData::Operation::Add: return current + value;
        case SaveData::Operation::Sub: return current - value;
        case SaveData::Operation::Overwrite: return value;
    }
    return std::nullopt;
}

// Null stands for a negative or too large index, which callers must test. The pointer goes stale
// when the vector grows, so it is used at once and not kept.
template <class T> T* Slot(std::vector<T>& v, int index) {
    return index >= 0 && index < static_cast<int>(v.size()) ? &v[static_cast<size_t>(index)] : nullptr;
}
template <class T> const T* Slot(const std::vector<T>& v, int index) {
    return index >= 0 && index < static_cast<int>(v.size()) ? &v[static_cast<size_t>(index)] : nullptr;
}
// vector<bool> packs its bits and has no bool to point at, so flags need this pair instead of
// Slot. The false return lets the caller log the bad index.
bool SetBit(std::vector<bool>& v, int index, bool value) {
    if (index < 0 || index >= static_cast<int>(v.size())) return false;
    v[static_cast<size_t>(index)] = value;
    return true;
}
bool GetBit(const std::vector<bool>& v, int index) {
    return index >= 0 && index < static_cast<int>(v.size()) && v[static_cast<size_t>(index)];
}

void LogBadIndex(const char* what, int index) { Log::Error("save record: ", what, " index ", index, " is out of range"); }

// Lengthens but never shortens: existing entries keep their values and only the added ones get
// fill.
template <class T> void Grow(std::vector<T>& v, size_t size, T fill) {
    if (v.size() < size) v.resize(size, fill);
}

// The readable form for the cloud copy's description. ParseTime does not accept it; the record's
// Date uses FormatTime.
std::string DescribeTime(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// The check a save file runs on its decrypted text: it must read as a `Record`. With `out`, the
// record read is handed back as well.
template <class Record> SaveFile::Check RecordCheck(const fs::path& path, std::optional<Record>* out = nullptr) {
    // The path text is captured by value, but out is a plain pointer, so its target must outlive
    // the check. Each run overwrites it, and a failed parse empties it, so a record from an
    // earlier run cannot linger.
    return [where = path.string(), out](const std::string& plain, std::string* why) {
        auto record = Record::FromText(plain, where, why);
        bool ok = record.has_value();
        if (out) *out = std::move(record);
        return ok;
    };
}
SaveFile::Check ProgressCheck(const fs::path& path, std::optional<SaveDataParameter>* out = nullptr) {
    return RecordCheck<SaveDataParameter>(path, out);
}
SaveFile::Check OptionCheck(const fs::path& path, std::optional<OptionDataParameter>* out = nullptr) {
    return RecordCheck<OptionDataParameter>(path, out);
}
}  // namespace

// Only the lifetime of alive_ matters, not the bool in it: destroying this object expires the weak
// pointers held by cloud callbacks.
SaveData::SaveData() : popup_(std::make_unique<LogSavePopup>()), alive_(std::make_shared<bool>(true)) {}
SaveData::~SaveData() = default;

// ---- progress record ----

void SaveData::SetCoin(int value, Operation op) {
    auto next = Apply(data.Coin, value, op);
    if (!next) return;
    // The cap is applied in 64 bits before narrowing: 999990 plus 20 is 1000010 and is stored as
    // 999999. The achievement hook runs after the store, so it sees the new amount.
    data.Coin = Saturate(*next > MaxCoin ? MaxCoin : *next);
    if (achievementCheck_) achievementCheck_(6);
}

void SaveData::SetSeed(int value, Operation op) {
    // Kept between 0 and MaxSeed: taking 5 from 3 gives -2, stored as 0.
    if (auto next = Apply(data.Seed, value, op))
        data.Seed = static_cast<int32_t>(*next < 0 ? 0 : (*next > SaveDataParameter::MaxSeed ? SaveDataParameter::MaxSeed : *next));
}

void SaveData::SetSeedAdRemain(int value, Operation op) {
    if (auto next = Apply(data.CurrentSeedAdRemain, value, op)) data.CurrentSeedAdRemain = Saturate(*next);
}

void SaveData::SetSeedTime(int value, Operation op) {
    if (auto next = Apply(data.CurrentSeedTime, value, op)) data.CurrentSeedTime = Saturate(*next);
}

void SaveData::SetAdLeft(int type, int value, Operation op) {
    int32_t* slot = Slot(data.AdTime, type);
    // A bad index is logged and the write dropped, the pattern of the indexed setters below. The
    // getter answers 0 without logging.
    if (!slot) return LogBadIndex("AdTime", type);
    if (auto next = Apply(*slot, value, op)) *slot = Saturate(*next);
}

int SaveData::GetAdLeft(int type) const {
    const int32_t* slot = Slot(data.AdTime, type);
    return slot ? *slot : 0;
}

void SaveData::SetAchievementCount(AchievementParameter param, int value, Operation op) {
    int32_t* slot = Slot(data.AchievementCount, static_cast<int>(param));
    if (!slot) return LogBadIndex("AchievementCount", static_cast<int>(param));
    if (auto next = Apply(*slot, value, op)) *slot = Saturate(*next);
}

int SaveData::GetAchievementCount(AchievementParameter param) const {
    const int32_t* slot = Slot(data.AchievementCount, static_cast<int>(param));
    return slot ? *slot : 0;
}

void SaveData::SetItemCount(int type, int value, Operation op) {
    uint8_t* slot = Slot(data.Items, type);
    if (!slot) return LogBadIndex("Items", type);
    // Clamped before the cast to a byte, which would otherwise wrap: 250 plus 10 is 260 and would
    // become 4 instead of 255.
    if (auto next = Apply(*slot, value, op)) *slot = static_cast<uint8_t>(*next < 0 ? 0 : (*next > 255 ? 255 : *next));
}

int SaveData::GetItemCount(int type) const {
    const uint8_t* slot = Slot(data.Items, type);
    return slot ? *slot : 0;
}

void SaveData::SetMapClear(MapFlag flag, int stars) {
    uint8_t* slot = Slot(data.MapFlagData, static_cast<int>(flag));
    if (!slot) return LogBadIndex("MapFlagData", static_cast<int>(flag));
    if (stars > 3) return;
    // Replaying a map with fewer stars keeps the better result. Negative values need no test of
    // their own, since a stored byte is never below 0.
    if (stars > *slot) *slot = static_cast<uint8_t>(stars);
}

void SaveData::SetForceMapClear(MapFlag flag, int stars) {
    // Unlike SetMapClear this can also lower the stars, so the negative range has to be refused
    // before the cast to a byte.
    if (!IsTesterBuild() || stars > 3 || stars < 0) return;
    if (uint8_t* slot = Slot(data.MapFlagData, static_cast<int>(flag))) *slot = static_cast<uint8_t>(stars);
}

int SaveData::GetMapClear(MapFlag flag) const {
    const uint8_t* slot = Slot(data.MapFlagData, static_cast<int>(flag));
    return slot ? *slot : 0;
}

void SaveData::SetMapTime(MapFlag flag, int seconds) {
    int32_t* slot = Slot(data.MapTimeData, static_cast<int>(flag));
    if (!slot) return LogBadIndex("MapTimeData", static_cast<int>(flag));
    // An unplayed map holds NoRecordTime as its filler, so the first finish below that value is
    // taken and later ones must beat it.
    if (seconds < *slot) *slot = seconds;
}

int SaveData::GetMapTime(MapFlag flag) const {
    const int32_t* slot = Slot(data.MapTimeData, static_cast<int>(flag));
    // A bad index reads the same as a map without a record, not as a time of 0 seconds.
    return slot ? *slot : SaveDataParameter::NoRecordTime;
}

// Replaces the stored number, even with a lower one, after limiting it to 0 to 255 so that it fits
// its byte.
void SaveData::SetAdventureStatus(int world, int maps) {
    uint8_t* slot = Slot(data.AdventureClearData, world);
    if (!slot) return LogBadIndex("AdventureClearData", world);
    *slot = static_cast<uint8_t>(maps < 0 ? 0 : (maps > 255 ? 255 : maps));
}

int SaveData::GetAdventureStatus(int world) const {
    const uint8_t* slot = Slot(data.AdventureClearData, world);
    return slot ? *slot : 0;
}

// Stores the time as given. Unlike SetMapTime it does not compare, so a caller that wants to keep
// the best time has to check GetAdventureTime first.
void SaveData::SetAdventureTime(int world, int seconds) {
    int32_t* slot = Slot(data.AdventureTimeData, world);
    if (!slot) return LogBadIndex("AdventureTimeData", world);
    *slot = seconds;
}

int SaveData::GetAdventureTime(int world) const {
    const int32_t* slot = Slot(data.AdventureTimeData, world);
    return slot ? *slot : SaveDataParameter::NoRecordTime;
}

void SaveData::SetCutsceneView(int world, bool seen) {
    // Worlds count from 1 here, so world 1 uses slot 0, whereas the adventure status and time use
    // the world number itself as the index. World 0 becomes -1, which is logged here and reads as
    // not seen in the getter.
    if (!SetBit(data.IsViewCutscene, world - 1, seen)) LogBadIndex("IsViewCutscene", world - 1);
}
bool SaveData::GetCutsceneView(int world) const { return GetBit(data.IsViewCutscene, world - 1); }

void SaveData::SetHamsterIndex(int slot, bool owned) {
    if (!SetBit(data.HamsterData, slot, owned)) LogBadIndex("HamsterData", slot);
}
bool SaveData::GetHamsterIndex(int slot) const { return GetBit(data.HamsterData, slot); }

void SaveData::SetBallIndex(int slot, bool owned) {
    if (!SetBit(data.BallData, slot, owned)) LogBadIndex("BallData", slot);
}
bool SaveData::GetBallIndex(int slot) const { return GetBit(data.BallData, slot); }

void SaveData::SetNewMenu(int flow, bool value) {
    if (!SetBit(data.IsNewMenu, flow, value)) LogBadIndex("IsNewMenu", flow);
}
bool SaveData::GetNewMenu(int flow) const { return GetBit(data.IsNewMenu, flow); }

void SaveData::WriteCurrentTime() { data.Date = FormatTime(WallClock::Now()); }

// Collects the slots not owned yet, shuffles them and returns the first. The result is a slot
// position, not a unique index as CurrentHamster and CurrentBall hold.
int SaveData::RandomEmpty(const std::vector<bool>& owned) const {
    std::vector<int> empty;
    for (size_t i = 0; i < owned.size(); ++i)
        if (!owned[i]) empty.push_back(static_cast<int>(i));
    if (empty.empty()) return -1;
    int count = static_cast<int>(empty.size());
    // Swaps position i - 1 with one drawn from itself or the places after it. count is one past
    // the last index, so Range must exclude its upper bound. With one empty slot the loop does not
    // run.
    for (int i = 1; i < count; ++i) std::swap(empty[static_cast<size_t>(i - 1)], empty[static_cast<size_t>(Random::Range(i - 1, count))]);
    return empty.front();
}

int SaveData::GetRandomEmptyHamsterIndex() const { return RandomEmpty(data.HamsterData); }
int SaveData::GetRandomEmptyBallIndex() const { return RandomEmpty(data.BallData); }

// ---- option record ----

void SaveData::SetCurrentLanguage(StringLoader::LanguageSetting language) {
    // The record and the text lookups are changed together so they cannot disagree. The choice
    // reaches the disk only through SaveOption.
    optionData.language = language;
    StringLoader::SetLanguage(language);
}

// ---- time stamp ----

std::string SaveData::FormatTime(const LocalDateTime& t) {
    char text[32];
    // Fixed widths with leading zeros give 19 characters for a four-digit year, the exact length
    // ParseTime demands.
    std::snprintf(text, sizeof text, "%04d:%02d:%02d:%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<LocalDateTime> SaveData::ParseTime(const std::string& text) {
    // Exactly "dddd:dd:dd:dd:dd:dd".
    if (text.size() != 19) return std::nullopt;
    // Checking each character first means the std::stoi calls below see only digits, at most four
    // of them, and cannot throw.
    for (size_t i = 0; i < text.size(); ++i) {
        bool colon = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (colon ? text[i] != ':' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
    LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // The pattern alone would let a month of 13 through, so the ranges are left to Valid().
    if (!t.Valid()) return std::nullopt;
    return t;
}

// ---- files ----

fs::path SaveData::SaveFilePath() const {
    // The name depends on the registered context, so SetContext has to come before Load; without a
    // context a tester build would use the ordinary file.
    return Application::persistentDataPath() / (IsTesterBuild() ? saveTestFileName : saveFileName);
}

fs::path SaveData::OptionFilePath() const { return Application::persistentDataPath() / optionFileName; }

void SaveData::CheckSeedAdRemain() {
    auto last = ParseTime(data.Date);
    // An unreadable stamp gives no day to compare with, so the tickets stay as they are. When
    // called from Save, a valid stamp is written right after, and the next day change is noticed
    // again.
    if (!last) {
        Log::Warning("save record: last save time \"", data.Date, "\" is not yyyy:MM:dd:HH:mm:ss; ad tickets not reset");
        return;
    }
    // The whole date counts: the same day of another month is another day.
    LocalDateTime now = WallClock::Now();
    if (now.year == last->year && now.month == last->month && now.day == last->day) return;
    // Reached only on a different day. A clock behind the stamp gives 0 tickets, so setting it
    // back earns nothing.
    data.CurrentSeedAdRemain = now > *last ? SaveDataParameter::MaxAdTicket : 0;
    WriteCurrentTime();
}

bool SaveData::Save() {
    // Must run before WriteCurrentTime: it compares today with the old stamp, and a fresh stamp
    // would hide the day change.
    CheckSeedAdRemain();
    data.AppVersion = Application::version();
    WriteCurrentTime();
    // The record in memory has been stamped by now even though the file is left alone.
    if (progressUnreadable_) return false;
    fs::path path = SaveFilePath();
    return SaveFile(path, cipher_, ProgressCheck(path)).Store(DumpJson(data.ToJson()));
}

bool SaveData::Load() {
    fs::path path = SaveFilePath();
    std::optional<SaveDataParameter> read;
    // The check fills read while the file is being verified, so the text is not parsed a second
    // time. Load also sets the flag that Save looks at.
    bool loaded = SaveFile(path, cipher_, ProgressCheck(path, &read)).Load(&progressUnreadable_) && read;
    if (!loaded) return false;
    // Reached only with a complete record; until here the one in memory is untouched, so a failed
    // load loses nothing.
    data = std::move(*read);
    data.RepairRanges(path.string());
    CheckDataExtend();
    RepairCurrentSelection();
    return true;
}

namespace {
// The unique index of the first owned slot of a table (slot 0 when none is owned), or nullopt
// when the table is empty or already holds `current`.
template <class List>
std::optional<int32_t> FirstOwned(const List& list, const std::vector<bool>& owned, int32_t current) {
    // An empty table gives nothing to choose from, so the selection is kept rather than replaced
    // by a guess.
    if (list.Count() == 0 || list.GetRow(current)) return std::nullopt;
    size_t slot = 0;
    // Bounded by both sizes, because Grow never shortens the ownership array and it can be longer
    // than the table; a slot past the table's end would make at() throw.
    for (size_t i = 0; i < owned.size() && i < list.Count(); ++i)
        if (owned[i]) {
            slot = i;
            break;
        }
    // Translates the slot position into the table's unique index, the form in which the selection
    // is stored.
    return list.m_Data.at(slot).first;
}
}  // namespace

void SaveData::RepairCurrentSelection() {
    TableManager* tables = TableManager::Instance();
    // Without loaded tables no selection can be judged wrong, so nothing changes.
    if (!tables) return;
    const std::string where = SaveFilePath().string();
    if (auto hamster = FirstOwned(tables->HamsterList, data.HamsterData, data.CurrentHamster)) {
        Log::Warning(where, " at /CurrentHamster: ", data.CurrentHamster, " is not in the hamster table; using ", *hamster);
        data.CurrentHamster = *hamster;
    }
    if (auto ball = FirstOwned(tables->BallList, data.BallData, data.CurrentBall)) {
        Log::Warning(where, " at /CurrentBall: ", data.CurrentBall, " is not in the ball table; using ", *ball);
        data.CurrentBall = *ball;
    }
}

// Shared by all SaveData objects and decides both the progress file name and the array sizes, so
// it belongs before the first Load.
void SaveData::SetContext(const ISaveContext* context) { Context() = context; }

void SaveData::CheckDataExtend() {
    // The ownership arrays follow the catalogues: one slot per hamster and ball entry.
    int balls = kDefaultBallCount, hamsters = kDefaultHamsterCount;
    if (const ISaveContext* context = Context()) {
        // A count of 0 means the catalogue is not known yet, so the default size stays.
        if (context->BallCatalogueCount() > 0) balls = context->BallCatalogueCount();
        if (context->HamsterCatalogueCount() > 0) hamsters = context->HamsterCatalogueCount();
    }
    // Added slots start as not owned, so a hamster or ball new to the catalogue still has to be
    // earned.
    Grow(data.BallData, static_cast<size_t>(balls), false);
    Grow(data.HamsterData, static_cast<size_t>(hamsters), false);
    constexpr size_t worlds = SaveDataParameter::WorldSlotCount;
    if (data.AdventureClearData.size() < worlds) {
        Grow(data.AdventureClearData, worlds, uint8_t{0});
        Grow(data.AdventureTimeData, worlds, int32_t{SaveDataParameter::NoRecordTime});
        Grow(data.IsViewCutscene, worlds, false);
    }
    constexpr size_t items = SaveDataParameter::ItemTypeCount;
    if (data.Items.size() < items) {
        // Has to be read before Grow, which changes the size it tests. It is true when the array
        // ends before the vitamin slot; that player starts with 3 vitamins, and since the array is
        // then full length, a saved record does not get them again.
        bool newVitamin = data.Items.size() <= size_t{SaveDataParameter::VitaminItem};
        Grow(data.Items, items, uint8_t{0});
        if (newVitamin) data.Items[size_t{SaveDataParameter::VitaminItem}] = 3;
    }
    // The per-stage, counter and flag arrays are indexed by fixed numbers; a shorter one
    // (a damaged or hand-edited record) would silently drop progress, so it is grown too.
    Grow(data.MapFlagData, size_t{SaveDataParameter::MapFlagCount}, uint8_t{0});
    // Filled with NoRecordTime because SetMapTime keeps the smaller value: a filler of 0 could
    // never be beaten.
    Grow(data.MapTimeData, size_t{SaveDataParameter::MapFlagCount}, int32_t{SaveDataParameter::NoRecordTime});
    // The block above runs only when AdventureClearData is short, so these two lines cover a
    // record where just the times or the cutscene flags are.
    Grow(data.AdventureTimeData, worlds, int32_t{SaveDataParameter::NoRecordTime});
    Grow(data.IsViewCutscene, worlds, false);
    Grow(data.AchievementCount, size_t{SaveDataParameter::AchievementParameterCount}, int32_t{0});
    Grow(data.IsNewMenu, size_t{SaveDataParameter::MenuFlowCount}, false);
    Grow(data.AdTime, size_t{SaveDataParameter::AdTypeCount}, int32_t{SaveDataParameter::AdCooldown});
}

void SaveData::Delete() {
    SaveFile(SaveFilePath(), cipher_, ProgressCheck(SaveFilePath())).Delete();
    SaveFile(OptionFilePath(), cipher_, OptionCheck(OptionFilePath())).Delete();
    // The game quits after this; until it does (timers, closing popups) nothing writes the
    // records still in memory back, which would undo the deletion.
    progressUnreadable_ = optionUnreadable_ = true;
}

bool SaveData::SaveOption() {
    if (optionUnreadable_) return false;
    fs::path path = OptionFilePath();
    // Once the file exists its language is the one the game starts in; the first file written
    // (the player never chose one) keeps the language in use rather than the record's default.
    if (!IsOptionExists()) optionData.language = StringLoader::Language();
    return SaveFile(path, cipher_, OptionCheck(path)).Store(DumpJson(optionData.ToJson()));
}

// The language read goes into optionData; SetCurrentLanguage is what passes one on to
// StringLoader.
bool SaveData::LoadOption() {
    fs::path path = OptionFilePath();
    std::optional<OptionDataParameter> read;
    bool loaded = SaveFile(path, cipher_, OptionCheck(path, &read)).Load(&optionUnreadable_) && read;
    if (!loaded) return false;
    optionData = *read;
    optionData.RepairRanges(path.string());
    return true;
}

bool SaveData::IsOptionExists() const {
    return SaveFile(OptionFilePath(), cipher_, OptionCheck(OptionFilePath())).Exists();
}

// ---- cloud copy ----

void SaveData::SetPopup(std::unique_ptr<ISavePopup> popup) {
    // Null brings back the default popup, so popup_ always points to something and is used without
    // a test.
    popup_ = popup ? std::move(popup) : std::make_unique<LogSavePopup>();
}

void SaveData::ShowCloudError(const std::string& statusName) {
    popup_->ShowDefaultPopup("ERROR : " + statusName, Text("UI_MENU_19"), nullptr);
}

void SaveData::SaveCloud() {
    // The callbacks capture a bare this, so they must test this weak pointer before touching a
    // member. The answer may arrive after the object is gone, and the inner callback tests again
    // because time passes between the two.
    std::weak_ptr<bool> alive = alive_;
    GameServices::Client().SavedGame().OpenWithAutomaticConflictResolution(
        cloudFileName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [this, alive](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            if (alive.expired()) return;
            if (status != SavedGameRequestStatus::Success) return ShowCloudError(SavedGameRequestStatusName(status));
            // Stamping and encrypting happen when the answer arrives, so the copy holds the
            // progress of that moment, not of the call to SaveCloud.
            data.AppVersion = Application::version();
            WriteCurrentTime();
            std::string why;
            auto text = cipher_.Encrypt(DumpJson(data.ToJson()), &why);
            if (!text) {
                Log::Error("cloud copy ", cloudFileName, ": not written: ", why);
                return ShowCloudError(SavedGameRequestStatusName(SavedGameRequestStatus::InternalError));
            }
            LocalDateTime now = WallClock::Now();
            SavedGameMetadataUpdate update;
            update.PlayedTime = std::chrono::seconds(now.SecondsOfDay());
            update.Description = "Saved at : " + DescribeTime(now);
            GameServices::Client().SavedGame().CommitUpdate(
                game, update, std::vector<uint8_t>(text->begin(), text->end()),
                [this, alive](SavedGameRequestStatus written, const SavedGameMetadata&) {
                    if (alive.expired()) return;
                    if (written != SavedGameRequestStatus::Success)
                        return ShowCloudError(SavedGameRequestStatusName(written));
                    popup_->ShowDefaultPopup(Text("S_POPUP_30"), Text("UI_MENU_19"), nullptr);
                });
        });
    // Shown after the request is started, which relies on answers coming on a later frame; one
    // delivered inside the call would show its result before this waiting message.
    popup_->ShowWaitPopup(Text("S_POPUP_28"), false);
}

// Opens the saved game, reads its bytes, then decrypts and parses them. On success the record
// replaces the local one and is written to the progress file; up to that point a failure leaves
// the local record as it was.
void SaveData::LoadCloud() {
    std::weak_ptr<bool> alive = alive_;
    GameServices::Client().SavedGame().OpenWithAutomaticConflictResolution(
        cloudFileName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [this, alive](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            if (alive.expired()) return;
            if (status != SavedGameRequestStatus::Success) return ShowCloudError(SavedGameRequestStatusName(status));
            GameServices::Client().SavedGame().ReadBinaryData(
                game, [this, alive](SavedGameRequestStatus read, const std::vector<uint8_t>& bytes) {
                    if (alive.expired()) return;
                    if (read != SavedGameRequestStatus::Success) return ShowCloudError(SavedGameRequestStatusName(read));
                    std::string where = std::string("cloud copy ") + cloudFileName;
                    std::string why;
                    auto plain = cipher_.Decrypt(std::string(bytes.begin(), bytes.end()), &why);
                    // When decryption failed, parsing is skipped and why keeps the cipher's
                    // reason; otherwise FromText supplies its own.
                    auto record = plain ? SaveDataParameter::FromText(*plain, where, &why) : std::nullopt;
                    if (!record) {
                        // Empty data is named as such, since the cipher would only report a wrong
                        // length. SaveCloud never writes an empty copy, because padding always
                        // adds at least one byte.
                        Log::Error(where, ": ", bytes.empty() ? "holds no data" : why, "; the local record is kept");
                        return ShowCloudError(cloudDataErrorName);
                    }
                    data = std::move(*record);
                    data.RepairRanges(where);
                    // Save compares today with the stamp that came with the cloud record, so the
                    // daily tickets follow that record's last save and not the replaced one's.
                    bool saved = Save();
                    CheckDataExtend();
                    RepairCurrentSelection();
                    if (!saved) return ShowCloudError("WriteFailed");
                    // Quitting is handed to the popup as its callback, so the message appears
                    // first and the next start reads the file just written.
                    popup_->ShowDefaultPopup(Text("S_POPUP_31"), Text("UI_MENU_19"), [] { Application::Quit(); });
                });
        });
    popup_->ShowWaitPopup(Text("S_POPUP_29"), false);
}

}  // namespace hamroll
