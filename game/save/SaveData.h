#pragma once
// The save manager: owns the progress record and the option record, offers one accessor for
// each piece of them with the game's clamping rules, writes and reads their encrypted files
// in the persistent data folder, and copies the progress record to and from the
// game-services saved games. Setters change memory only; callers call Save or SaveOption
// after their changes. GameData owns the one instance.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/WallClock.h"
#include "game/save/ISavePopup.h"
#include "game/save/OptionDataParameter.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveDataParameter.h"

namespace hamroll {

// What the save manager asks of the running game: whether it is a tester build (its own
// progress file, forced clears) and how many hamsters and balls the catalogues hold (0 while
// unknown), which size the ownership arrays. The game's process-wide state registers one.
class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual bool IsTesterBuild() const = 0;
    virtual int HamsterCatalogueCount() const = 0;
    virtual int BallCatalogueCount() const = 0;
};

class SaveData {
public:
    // How a counter changes: add, subtract or replace by the value. Any other value changes nothing.
    enum class Operation : int { Add = 0, Sub = 1, Overwrite = 2 };
    using MapFlag = SaveDataParameter::MapFlag;
    using AchievementParameter = SaveDataParameter::AchievementParameter;

    static constexpr const char* saveFileName = "game.sav";
    static constexpr const char* saveTestFileName = "tester.sav";  // progress file of a tester build
    static constexpr const char* optionFileName = "setting.sav";
    static constexpr const char* cloudFileName = "game.sav";
    static constexpr int MaxCoin = 999999;
    // The "ERROR : " popup names this status for a cloud copy that cannot be read.
    static constexpr const char* cloudDataErrorName = "CorruptData";

    SaveData();
    ~SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    SaveDataParameter data;
    OptionDataParameter optionData;

    // ---- progress record ----
    void SetCoin(int value, Operation op);
    int GetCoin() const { return data.Coin; }
    void SetSeed(int value, Operation op);
    int GetSeed() const { return data.Seed; }
    void SetSeedAdRemain(int value, Operation op);
    int GetSeedAdRemain() const { return data.CurrentSeedAdRemain; }
    void SetSeedTime(int value, Operation op);
    int GetSeedTime() const { return data.CurrentSeedTime; }
    void SetAdLeft(int type, int value, Operation op);
    int GetAdLeft(int type) const;
    void SetAchievementCount(AchievementParameter param, int value, Operation op);
    int GetAchievementCount(AchievementParameter param) const;
    // Counts are bytes: Sub stops at 0, Add at 255.
    void SetItemCount(int type, int value, Operation op);
    int GetItemCount(int type) const;

    // Stars only go up, and values above 3 are ignored.
    void SetMapClear(MapFlag flag, int stars);
    int GetMapClear(MapFlag flag) const;
    // Tester builds only: stores stars 0..3 as given.
    void SetForceMapClear(MapFlag flag, int stars);
    // Keeps the best (smallest) time.
    void SetMapTime(MapFlag flag, int seconds);
    int GetMapTime(MapFlag flag) const;
    void SetAdventureStatus(int world, int maps);
    int GetAdventureStatus(int world) const;
    void SetAdventureTime(int world, int seconds);
    int GetAdventureTime(int world) const;
    void SetCutsceneView(int world, bool seen);
    bool GetCutsceneView(int world) const;
    void SetTutorialStageClear(int state) { data.TutorialClear = state; }
    int GetTutorialStageClear() const { return data.TutorialClear; }
    void SetTutorialGuideProgress(int step) { data.CurrentTutorialProgress = step; }
    int GetTutorialGuideProgress() const { return data.CurrentTutorialProgress; }
    void SetHamsterIndex(int slot, bool owned);
    bool GetHamsterIndex(int slot) const;
    void SetBallIndex(int slot, bool owned);
    bool GetBallIndex(int slot) const;
    int MaxHamsterCount() const { return static_cast<int>(data.HamsterData.size()); }
    void SetCurrentHamster(int uniqueIndex) { data.CurrentHamster = uniqueIndex; }
    int GetCurrentHamster() const { return data.CurrentHamster; }
    void SetCurrentBall(int uniqueIndex) { data.CurrentBall = uniqueIndex; }
    int GetCurrentBall() const { return data.CurrentBall; }
    void SetLastSelectedHamster(int slot) { data.LastSelectedHamsterIndex = slot; }
    int GetLastSelectedHamster() const { return data.LastSelectedHamsterIndex; }
    void SetLastSelectedBall(int slot) { data.LastSelectedBallIndex = slot; }
    int GetLastSelectedBall() const { return data.LastSelectedBallIndex; }
    void SetLastSelectedWorld(int world) { data.LastSelectedWorldIndex = world; }
    int GetLastSelectedWorld() const { return data.LastSelectedWorldIndex; }
    void SetNewMenu(int flow, bool value);
    bool GetNewMenu(int flow) const;
    void SetLevelBonus(int level) { data.LastLevelBonus = level; }
    int GetLevelBonus() const { return data.LastLevelBonus; }
    void SetVersion(const std::string& version) { data.AppVersion = version; }
    const std::string& GetVersion() const { return data.AppVersion; }
    void SetReviewPopup(bool shown) { data.isReviewPopupShowed = shown; }
    bool GetReviewPopup() const { return data.isReviewPopupShowed; }
    const std::string& ReadLastTime() const { return data.Date; }
    void WriteCurrentTime();
    // The daily ad tickets: on a calendar day other than the stamp's they become 5 when the
    // clock is later than the stamp, 0 when it was set back; the stamp then takes the current
    // time, so the same day change is not counted again before the next save.
    void CheckSeedAdRemain();

    // A random slot not owned yet, or -1 when all are owned.
    int GetRandomEmptyHamsterIndex() const;
    int GetRandomEmptyBallIndex() const;

    // ---- option record ----
    float GetBGMVolume() const { return optionData.BGMVolume; }
    void SetBGMVolume(float volume) { optionData.BGMVolume = volume; }
    float GetSEVolume() const { return optionData.SEVolume; }
    void SetSEVolume(float volume) { optionData.SEVolume = volume; }
    OptionDataParameter::MoveType GetMoveType() const { return optionData.moveType; }
    void SetMoveType(OptionDataParameter::MoveType type) { optionData.moveType = type; }
    StringLoader::LanguageSetting GetCurrentLanguage() const { return optionData.language; }
    // Also the language of text lookups from now on.
    void SetCurrentLanguage(StringLoader::LanguageSetting language);

    // ---- files ----
    // Resets the daily ad tickets on a new day, stamps version and time, writes the progress
    // file. False (old file kept) when it cannot be written.
    bool Save();
    // Reads the progress file (or its backup) into a new record, grows it to the current
    // sizes and repairs values out of range (see RepairCurrentSelection). Without a usable
    // file the current record stays. True when a record was read. A file that exists but
    // cannot be read (permission denied) is left alone, and Save does nothing for the rest
    // of the session, so it is never replaced by a record the player did not have.
    bool Load();
    // A current hamster or ball that is not in its table becomes the first owned slot's
    // (slot 0 when none is owned), with one warning line each.
    void RepairCurrentSelection();
    // Lengthens the arrays of a record written by an older version.
    void CheckDataExtend();
    // Removes the progress and option files (and their backups); memory is left as it is, and
    // neither file is written again for the rest of the session.
    void Delete();
    // The option file, as Save and Load (an unreadable file stops SaveOption the same way).
    // The first option file written stores the language in use (StringLoader::Language), so
    // writing it never changes the language of the next start.
    bool SaveOption();
    bool LoadOption();
    bool IsOptionExists() const;

    // Copies the progress record to / from the saved game "game.sav" of the game services.
    // Progress and results are shown through the popup; answers come on later frames.
    void SaveCloud();
    void LoadCloud();

    std::filesystem::path SaveFilePath() const;
    std::filesystem::path OptionFilePath() const;

    // "yyyy:MM:dd:HH:mm:ss", the form of the record's Date.
    static std::string FormatTime(const LocalDateTime& time);
    static std::optional<LocalDateTime> ParseTime(const std::string& text);

    // Where messages go; the default writes them to the console.
    void SetPopup(std::unique_ptr<ISavePopup> popup);
    ISavePopup& Popup() { return *popup_; }
    // Called with achievement index 6 after every coin change (the achievement checker hooks in).
    void SetAchievementCheck(std::function<void(int)> check) { achievementCheck_ = std::move(check); }
    // The running game every save manager asks (process-wide); null: none, a plain build.
    static void SetContext(const ISaveContext* context);

    // Record text as the files hold it, and back (the save tool uses these).
    const SaveCipher& Cipher() const { return cipher_; }

private:
    void ShowCloudError(const std::string& statusName);
    int RandomEmpty(const std::vector<bool>& owned) const;

    SaveCipher cipher_;
    std::unique_ptr<ISavePopup> popup_;
    std::function<void(int)> achievementCheck_;
    std::shared_ptr<bool> alive_;  // cloud answers arriving after destruction are dropped
    bool progressUnreadable_ = false;  // unreadable or deleted: never written this session
    bool optionUnreadable_ = false;
};

}  // namespace hamroll
