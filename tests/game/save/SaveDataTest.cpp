// The save manager: accessor rules, the daily ad tickets, growing old records, random empty
// slots, and the files on disk (round trip, backups, damaged and foreign files kept aside).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/save/SaveData.h"
#include "tests/game/save/SaveTestSupport.h"

namespace hamroll {
namespace {

using Op = SaveData::Operation;
using Flag = SaveDataParameter::MapFlag;
using test::SaveTest;

// Every row starts from a fresh SaveData, so no row depends on the one before it.
TEST_F(SaveTest, CountersFollowTheirOperationAndClamp) {
    struct Case {
        const char* what;
        // The start value goes through Overwrite as well, so it must be one that Overwrite stores
        // unchanged; a seed count of 25 would already begin at 20.
        int start, value;
        Op op;
        int expected;
    };
    // Each row: set the counter to `start`, apply (value, op), read it back.
    struct Counter {
        const char* name;
        std::function<void(SaveData&, int, Op)> set;
        std::function<int(SaveData&)> get;
        std::vector<Case> cases;
    };
    // A value outside the operations the game uses must leave the counter as it was, so the seed
    // row expects 3 and not 8 or 5.
    const Op bogus = static_cast<Op>(7);
    const int almond = 1;
    // The limits differ by counter. Seeds stay within 0 to 20, so 18 + 5 gives 20. Coins have only
    // an upper limit, and 999999 + 2147483647 does not fit in an int, so the sum must not wrap
    // before it is clamped. Items are stored in one byte, where 250 + 10 = 260 would wrap to 4
    // without the stop at 255. Seed time and the ad counter have no limit and may go negative.
    std::vector<Counter> counters = {
        {"seed", [](SaveData& s, int v, Op o) { s.SetSeed(v, o); }, [](SaveData& s) { return s.GetSeed(); },
         {{"add over the top", 18, 5, Op::Add, 20}, {"sub below zero", 3, 5, Op::Sub, 0},
          {"overwrite", 3, 11, Op::Overwrite, 11}, {"overwrite too many", 3, 99, Op::Overwrite, 20},
          {"unknown operation", 3, 5, bogus, 3}}},
        {"coin", [](SaveData& s, int v, Op o) { s.SetCoin(v, o); }, [](SaveData& s) { return s.GetCoin(); },
         {{"add to the cap", 999994, 10, Op::Add, 999999}, {"no lower clamp", 5, 10, Op::Sub, -5},
          {"huge add", 999999, 2147483647, Op::Add, 999999}}},
        {"item", [&](SaveData& s, int v, Op o) { s.SetItemCount(almond, v, o); },
         [&](SaveData& s) { return s.GetItemCount(almond); },
         {{"sub stops at 0", 1, 3, Op::Sub, 0}, {"add stops at 255", 250, 10, Op::Add, 255},
          {"overwrite", 250, 4, Op::Overwrite, 4}}},
        {"seed time", [](SaveData& s, int v, Op o) { s.SetSeedTime(v, o); }, [](SaveData& s) { return s.GetSeedTime(); },
         {{"no clamp", 10, 30, Op::Sub, -20}}},
        {"ad left", [](SaveData& s, int v, Op o) { s.SetAdLeft(0, v, o); }, [](SaveData& s) { return s.GetAdLeft(0); },
         {{"no clamp", 900, 1000, Op::Sub, -100}}},
    };
    for (auto& counter : counters)
        for (const Case& c : counter.cases) {
            SaveData save;
            // Sets the start value through the public setter, so the overwrite path is exercised
            // in each row too.
            counter.set(save, c.start, Op::Overwrite);
            counter.set(save, c.value, c.op);
            EXPECT_EQ(counter.get(save), c.expected) << counter.name << ": " << c.what;
        }
}

TEST_F(SaveTest, CoinChangesAskForTheRichAchievement) {
    SaveData save;
    std::vector<int> checked;
    // The save data only reports the achievement's index through this callback; here the indexes
    // are collected to show that one coin change asks exactly once.
    save.SetAchievementCheck([&](int index) { checked.push_back(index); });
    save.SetCoin(1000, Op::Add);
    EXPECT_EQ(checked, std::vector<int>{6});
}

TEST_F(SaveTest, StageRecordsOnlyImprove) {
    SaveData save;
    save.SetMapClear(Flag::STAGE2ACT3, 3);
    // A lower result never replaces a better one, so the 3 stays.
    save.SetMapClear(Flag::STAGE2ACT3, 2);
    EXPECT_EQ(save.GetMapClear(Flag::STAGE2ACT3), 3);
    save.SetMapClear(Flag::STAGE1ACT1, 1);
    // 4 is greater than 1 but is refused, while the 2 below is accepted: a value must be valid as
    // well as better, and 3 is the highest one accepted here.
    save.SetMapClear(Flag::STAGE1ACT1, 4);
    EXPECT_EQ(save.GetMapClear(Flag::STAGE1ACT1), 1);
    save.SetMapClear(Flag::STAGE1ACT1, 2);
    EXPECT_EQ(save.GetMapClear(Flag::STAGE1ACT1), 2);

    save.SetForceMapClear(Flag::STAGE1ACT1, 0);  // only a tester build may lower it
    EXPECT_EQ(save.GetMapClear(Flag::STAGE1ACT1), 2);

    // 5999 is the time of a stage without a record. For times lower is better, so any real time
    // beats it: 75 is stored, 80 is refused and 70 replaces 75.
    EXPECT_EQ(save.GetMapTime(Flag::STAGE10BOSS), 5999);
    save.SetMapTime(Flag::STAGE10BOSS, 75);
    save.SetMapTime(Flag::STAGE10BOSS, 80);
    EXPECT_EQ(save.GetMapTime(Flag::STAGE10BOSS), 75);
    save.SetMapTime(Flag::STAGE10BOSS, 70);
    EXPECT_EQ(save.GetMapTime(Flag::STAGE10BOSS), 70);

    // Out-of-range indexes are refused with a log line instead of writing past the arrays.
    LogCapture log;
    // Flag 40 lies beyond the stage arrays, hamster 11 is one past the eleven default slots (0 to
    // 10), and cutscene 0 is refused although it is the lowest index.
    save.SetMapClear(static_cast<Flag>(40), 3);
    save.SetHamsterIndex(11, true);
    save.SetCutsceneView(0, true);
    // Counted before the getters below run, so the three lines belong to the three setters.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // Reading a bad index returns the empty value, 0 or false, and does not touch memory past the
    // array.
    EXPECT_EQ(save.GetMapClear(static_cast<Flag>(40)), 0);
    EXPECT_FALSE(save.GetHamsterIndex(11));
}

TEST_F(SaveTest, AdTicketsResetOnANewDayBeforeSaving) {
    struct Case {
        const char* what;
        std::string lastSave;
        LocalDateTime now;
        int expected;
    };
    // The rule compares calendar dates, not elapsed time: two seconds across midnight give 5 new
    // tickets, while almost sixteen hours within one day keep the 2. The month counts as well as
    // the day. A clock set back costs the remaining tickets, so moving the date to and fro gains
    // nothing, and a stamp that cannot be read leaves the count alone.
    const Case cases[] = {
        {"later the same day", "2024:03:05:08:00:00", {2024, 3, 5, 23, 59, 59}, 2},
        {"the next day", "2024:03:05:23:59:59", {2024, 3, 6, 0, 0, 1}, 5},
        {"clock turned back a day", "2024:03:05:08:00:00", {2024, 3, 4, 9, 0, 0}, 0},
        {"same day of the next month", "2024:02:05:08:00:00", {2024, 3, 5, 9, 0, 0}, 5},
        {"unreadable stamp", "yesterday", {2024, 3, 6, 9, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SaveData save;
        // The old stamp is put straight into the record, as if it had been loaded, because Save
        // compares it with the clock.
        save.data.Date = c.lastSave;
        save.SetSeedAdRemain(2, Op::Overwrite);
        WallClock::SetFixed(c.now);
        ASSERT_TRUE(save.Save()) << c.what;
        EXPECT_EQ(save.GetSeedAdRemain(), c.expected) << c.what;
        // Save has to compare the dates before it writes the new stamp. In the opposite order the
        // old date would be lost and the tickets would never reset.
        EXPECT_EQ(save.ReadLastTime(), SaveData::FormatTime(c.now)) << c.what;
    }
}

TEST_F(SaveTest, AdTicketDayChangeCountsOnce) {
    // The live clock resets the tickets on a new day; one used before the next save stays used.
    SaveData save;
    // The record is from the evening before with no tickets left, and the clock is set one minute
    // past midnight, so the check raises 0 to 5.
    save.data.Date = "2024:03:05:23:59:00";
    save.SetSeedAdRemain(0, Op::Overwrite);
    WallClock::SetFixed({2024, 3, 6, 0, 1, 0});
    save.CheckSeedAdRemain();
    ASSERT_EQ(save.GetSeedAdRemain(), 5);
    // One ticket is used before anything is saved. Save runs the same day check, and if it still
    // took this for a new day it would put the count back to 5 instead of keeping 4.
    save.SetSeedAdRemain(1, Op::Sub);
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(save.GetSeedAdRemain(), 4);
}

TEST_F(SaveTest, TimeStampFormat) {
    // Every field is padded with zeros to a fixed width, so the single-digit month, day and hour
    // are chosen on purpose.
    EXPECT_EQ(SaveData::FormatTime({2024, 3, 5, 4, 7, 9}), "2024:03:05:04:07:09");
    EXPECT_EQ(SaveData::ParseTime("2024:03:05:04:07:09"), (LocalDateTime{2024, 3, 5, 4, 7, 9}));
    // Parsing is strict: fields without padding, other separators, a day the month lacks (February
    // 2024 ends on the 29th), hour 24 and an empty text are all refused, not adjusted.
    for (const char* bad : {"2024:3:5:4:7:9", "2024-03-05-04-07-09", "2024:02:30:00:00:00", "2024:03:05:24:00:00", ""})
        EXPECT_FALSE(SaveData::ParseTime(bad)) << bad;
}

TEST_F(SaveTest, LoadingAnOldRecordGrowsItsArrays) {
    // Written by a version with 8 hamsters, 4 balls, 10 adventure slots and 3 item kinds.
    SaveDataParameter old;
    // assign replaces the default arrays, so the record really is shorter than the current
    // catalogue. The values differ from the defaults, which lets the checks tell old entries from
    // added ones.
    old.HamsterData.assign(8, true);
    old.BallData.assign(4, true);
    old.AdventureClearData.assign(10, 2);
    old.AdventureTimeData.assign(10, 300);
    old.IsViewCutscene.assign(10, true);
    old.Items = {4, 5, 6};
    // Written directly to disk, because saving through SaveData could bring the arrays up to the
    // current size first.
    WriteEncrypted(SaveData::saveFileName, DumpJson(old.ToJson()));

    SaveData save;
    ASSERT_TRUE(save.Load());
    const SaveDataParameter& r = save.data;
    ASSERT_EQ(r.HamsterData.size(), 11u);  // no table manager: the default catalogue sizes
    // New slots are added at the end and start unowned, so the old indexes still point to the same
    // hamsters.
    EXPECT_EQ(r.HamsterData, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false, false}));
    EXPECT_EQ(r.BallData, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    ASSERT_EQ(r.AdventureTimeData.size(), 11u);
    EXPECT_EQ(r.AdventureTimeData[9], 300);
    // An added stage slot must look unplayed: time 5999 and clear value 0. A time of 0 would be a
    // record that could not be beaten.
    EXPECT_EQ(r.AdventureTimeData[10], 5999);
    EXPECT_EQ(r.AdventureClearData[10], 0);
    EXPECT_FALSE(r.IsViewCutscene[10]);
    // The three old counts stay, and the new fourth kind starts with 3 items, not 0.
    EXPECT_EQ(r.Items, (std::vector<uint8_t>{4, 5, 6, 3}));
    EXPECT_EQ(save.MaxHamsterCount(), 11);

    // Longer arrays (a newer catalogue) are kept as they are.
    save.data.HamsterData.assign(14, false);
    // Extension only ever adds slots. Cutting the 14 entries down to the current 11 would lose
    // what a player owns in a newer catalogue.
    save.CheckDataExtend();
    EXPECT_EQ(save.data.HamsterData.size(), 14u);
}

TEST_F(SaveTest, RandomEmptySlot) {
    SaveData save;
    save.data.HamsterData.assign(11, true);
    // With every slot owned the answer is -1, so a caller must check it before using it as an
    // index.
    EXPECT_EQ(save.GetRandomEmptyHamsterIndex(), -1);
    // Only slot 5 is empty, so the result is the same whatever the random state.
    save.data.BallData = {true, true, true, true, true, false, true, true};
    EXPECT_EQ(save.GetRandomEmptyBallIndex(), 5);

    // Every empty slot comes up, the last one included; owned ones never do.
    save.data.HamsterData = {true, true, false, true, true, false, true, true, true, false, true};
    std::set<int> seen;
    // Fixed seeds make the run repeatable, and 60 draws over three slots are ample for each to
    // come up. Comparing whole sets also shows that no owned slot was drawn.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::Seed(seed);
        seen.insert(save.GetRandomEmptyHamsterIndex());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 5, 9}));
}

TEST_F(SaveTest, SaveAndLoadRoundTrip) {
    SaveData save;
    save.SetCoin(1234, Op::Overwrite);
    save.SetMapClear(Flag::STAGE3ACT2, 2);
    save.SetHamsterIndex(4, true);
    save.SetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER, 12, Op::Add);
    save.SetBGMVolume(0.2f);
    save.SetMoveType(OptionDataParameter::MoveType::Joystick);
    // Changing options in memory does not create the option file; only SaveOption does, and the
    // game's record and its options are saved separately.
    EXPECT_FALSE(save.IsOptionExists());
    ASSERT_TRUE(save.Save());
    ASSERT_TRUE(save.SaveOption());
    EXPECT_TRUE(save.IsOptionExists());
    // Save stamps the running version into the record.
    EXPECT_EQ(save.GetVersion(), Application::version());

    SaveData again;
    ASSERT_TRUE(again.Load());
    ASSERT_TRUE(again.LoadOption());
    // Compared after saving, so that save.data already holds what Save itself put in, such as the
    // date and the version.
    EXPECT_EQ(again.data, save.data);
    EXPECT_EQ(again.optionData, save.optionData);

    // The file is the record's compact JSON under the cipher, and nothing else.
    EXPECT_EQ(Decoded(File("game.sav")), DumpJson(save.data.ToJson()));
}

// Once an option file exists the game starts in its language, so the first one written keeps the
// language the player has been seeing (not the record's default); a chosen one is kept after.
TEST_F(SaveTest, TheFirstOptionFileKeepsTheLanguageInUse) {
    // The language in use is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const auto inUse = StringLoader::Language();
    StringLoader::SetLanguage(StringLoader::LanguageSetting::Japanese);
    SaveData save;
    // The language was never set on this object, so the Japanese found in the file must come from
    // StringLoader at the moment of writing.
    ASSERT_TRUE(save.SaveOption());
    SaveData again;
    ASSERT_TRUE(again.LoadOption());
    EXPECT_EQ(again.GetCurrentLanguage(), StringLoader::LanguageSetting::Japanese);
    again.SetCurrentLanguage(StringLoader::LanguageSetting::Spanish);
    StringLoader::SetLanguage(StringLoader::LanguageSetting::Japanese);  // still in use until the restart
    // An option file exists by now, so the record's own choice is written. Taking the language in
    // use again would turn the player's Spanish back into Japanese.
    ASSERT_TRUE(again.SaveOption());
    SaveData third;
    ASSERT_TRUE(third.LoadOption());
    EXPECT_EQ(third.GetCurrentLanguage(), StringLoader::LanguageSetting::Spanish);
    StringLoader::SetLanguage(inUse);
}

TEST_F(SaveTest, MissingFilesKeepTheDefaults) {
    SaveData save;
    save.SetCoin(5, Op::Overwrite);
    LogCapture log;
    // False here means only that there was nothing to load: the coins already in memory stay as
    // they were.
    EXPECT_FALSE(save.Load());
    EXPECT_FALSE(save.LoadOption());
    EXPECT_EQ(save.GetCoin(), 5);
    // Missing files are normal on a first start, so they must not be logged as a problem.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveTest, DamagedOrForeignFilesAreKeptAsideNeverOverwritten) {
    SaveDataParameter good;
    good.Coin = 42;
    const std::string goodJson = DumpJson(good.ToJson());
    struct Case { const char* what; std::string content; };
    // The cases break the file at different layers: the key, the Base64 text, the length, the JSON
    // syntax, a member's type and the size of a number (1e400 is beyond the largest double, about
    // 1.8e308). An empty file counts as damaged, not as missing, so it is kept aside too.
    const Case cases[] = {
        {"written under another key", *SaveCipher("Another-Key-0000").Encrypt(goodJson)},
        {"not Base64", "this is not a save file"},
        {"cut short", SaveCipher().Encrypt(goodJson)->substr(0, 40)},
        {"not JSON inside", *SaveCipher().Encrypt("{\"Coin\":")},
        {"wrong member type inside", *SaveCipher().Encrypt(R"({"Coin":"many"})")},
        {"number beyond double inside", *SaveCipher().Encrypt(R"({"Coin":1e400})")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Also removes the backup and the kept file of the previous case. A leftover backup would
        // make Load succeed, and a leftover kept file would spoil the count of one.
        for (const auto& f : FilesWith("game.sav")) std::filesystem::remove(f);
        data_.Write("game.sav", c.content);
        SaveData save;
        LogCapture log;
        EXPECT_FALSE(save.Load()) << c.what;
        // Nothing of a bad file may reach the record, not even the part that could be read, so the
        // coins stay at the default 0.
        EXPECT_EQ(save.GetCoin(), 0) << c.what;
        EXPECT_TRUE(log.Contains("game.sav")) << c.what;
        auto aside = FilesWith("game.sav.corrupt-");
        // Has to be an ASSERT, because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(*AtomicFile::Read(aside[0]), c.content) << c.what;

        // The game goes on from defaults and its next save leaves the kept file alone.
        save.SetCoin(7, Op::Overwrite);
        // The damaged file has been moved away, so this save creates a new game.sav, which the
        // fresh object below must be able to load.
        ASSERT_TRUE(save.Save()) << c.what;
        EXPECT_EQ(*AtomicFile::Read(aside[0]), c.content) << c.what;
        SaveData again;
        ASSERT_TRUE(again.Load()) << c.what;
        EXPECT_EQ(again.GetCoin(), 7) << c.what;
    }
}

TEST_F(SaveTest, ADamagedFileFallsBackToTheBackup) {
    SaveData save;
    save.SetCoin(10, Op::Overwrite);
    ASSERT_TRUE(save.Save());
    save.SetCoin(20, Op::Overwrite);
    // The second save turns the first file into the backup, so game.sav now holds 20 coins and
    // game.sav.bak holds 10.
    ASSERT_TRUE(save.Save());
    ASSERT_TRUE(std::filesystem::exists(File("game.sav.bak")));

    data_.Write("game.sav", "garbage");
    SaveData again;
    LogCapture log;
    ASSERT_TRUE(again.Load());
    // The backup is one save behind, so the player gets 10 back, not 20.
    EXPECT_EQ(again.GetCoin(), 10);
    EXPECT_EQ(FilesWith("game.sav.corrupt-").size(), 1u);
    EXPECT_TRUE(log.Contains("backup"));

    // Saving over a damaged file without loading first still keeps it aside.
    data_.Write("game.sav", "garbage again");
    save.SetCoin(30, Op::Overwrite);
    // This object saved earlier and does not know that the file has since been damaged. Save must
    // therefore check what is on disk before making it the backup, or the garbage would replace
    // the last good copy.
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(FilesWith("game.sav.corrupt-").size(), 2u);
    EXPECT_NE(Decoded(File("game.sav.bak")), "");  // the damaged file never became the backup
}

TEST_F(SaveTest, DeleteRemovesFilesAndBackupsButNotMemoryAndNothingWritesThemBack) {
    SaveData save;
    save.SetCoin(99, Op::Overwrite);
    ASSERT_TRUE(save.Save());
    // Saved twice so that a backup exists and Delete has one to remove.
    ASSERT_TRUE(save.Save());
    ASSERT_TRUE(save.SaveOption());
    save.Delete();
    // The pattern matches both the game and the option file, along with their backups.
    EXPECT_TRUE(FilesWith(".sav").empty());
    EXPECT_EQ(save.GetCoin(), 99);
    // The game quits after a deletion; a timer or a closing popup saving before it does would
    // bring the deleted progress back.
    EXPECT_FALSE(save.Save());
    // Refusing to write after a deletion covers both files, though only the object that deleted
    // them is asked here.
    EXPECT_FALSE(save.SaveOption());
    EXPECT_TRUE(FilesWith(".sav").empty());
    SaveData again;
    EXPECT_FALSE(again.Load());
    EXPECT_FALSE(again.IsOptionExists());
}

TEST_F(SaveTest, ValuesOutOfRangeAreRepairedAtLoadWithOneLineEach) {
    // The member is named with a leading slash, as the log line gives it, so one table serves both
    // files.
    struct Case { const char* file; const char* text; const char* member; };
    const Case cases[] = {
        {"setting.sav", R"({"language":42})", "/language"},
        {"setting.sav", R"({"moveType":-3})", "/moveType"},
        {"setting.sav", R"({"BGMVolume":7.5})", "/BGMVolume"},
        {"setting.sav", R"({"SEVolume":-0.5})", "/SEVolume"},
        {"setting.sav", R"({"keyLeft":"Escape"})", "/keyLeft"},
        {"setting.sav", R"({"keyRight":"Pad_x"})", "/keyRight"},
        {"setting.sav", R"({"padLeft":"Q"})", "/padLeft"},
        {"setting.sav", R"({"padRight":"NoSuchButton"})", "/padRight"},
        {"game.sav", R"({"Seed":-4})", "/Seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteEncrypted(c.file, c.text);
        SaveData save;
        LogCapture log;
        // Only the bad member is repaired; the load as a whole still succeeds, so one wrong value
        // does not cost the player the rest of the record.
        ASSERT_TRUE(std::string(c.file) == "game.sav" ? save.Load() : save.LoadOption());
        // Each text holds a single member. Those left out take their defaults silently, so exactly
        // one warning is expected.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(c.member));
        // A repaired value is not always the default: language 42 becomes English, while a file
        // without a language gives Korean.
        EXPECT_EQ(save.GetCurrentLanguage(), std::string(c.member) == "/language" ? StringLoader::LanguageSetting::English
                                                                                 : StringLoader::LanguageSetting::Korean);
        EXPECT_EQ(save.GetMoveType(), OptionDataParameter::MoveType::Touch);
        EXPECT_GE(save.GetBGMVolume(), 0);
        EXPECT_LE(save.GetBGMVolume(), 1);
        EXPECT_GE(save.GetSEVolume(), 0);
        EXPECT_LE(save.GetSEVolume(), 1);
        // A seed count of -4 is raised to the nearest limit, 0, and not reset to the default of
        // 20.
        EXPECT_EQ(save.GetSeed(), std::string(c.member) == "/Seed" ? 0 : 20);
        const OptionDataParameter defaults;
        // All four bindings are compared at once, so a refused key must return to its own default
        // and leave the other three alone.
        EXPECT_EQ(std::tie(save.optionData.keyLeft, save.optionData.keyRight, save.optionData.padLeft, save.optionData.padRight),
                  std::tie(defaults.keyLeft, defaults.keyRight, defaults.padLeft, defaults.padRight));
        // The next case writes the same file name, so this one is cleared away first.
        std::filesystem::remove(File(c.file));
    }
}

TEST_F(SaveTest, ACurrentHamsterOrBallMissingFromTheTablesBecomesTheFirstOwned) {
    // The ids are checked against the tables, so a table manager has to exist before the record is
    // loaded.
    GameObject::Create("tables")->AddComponent<TableManager>();
    // Makes sure that the table was really read; with an empty list the checks below would mean
    // nothing.
    ASSERT_GT(TableManager::Instance()->HamsterList.Count(), 3u);
    SaveDataParameter record;
    record.CurrentHamster = 999;
    record.HamsterData.assign(11, false);
    // Two hamsters are owned so that the choice is visible: slot 2 comes first and gives id
    // 100003, and slot 5 must not be picked.
    record.HamsterData[2] = record.HamsterData[5] = true;
    record.CurrentBall = 120002;  // in the table: kept
    WriteEncrypted("game.sav", DumpJson(record.ToJson()));
    {
        SaveData save;
        LogCapture log;
        ASSERT_TRUE(save.Load());
        EXPECT_EQ(save.GetCurrentHamster(), 100003);
        EXPECT_EQ(save.GetCurrentBall(), 120002);
        // One warning, for the hamster only: the valid ball id passes without a line.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("CurrentHamster"));
    }
    // With no owned ball to fall back on, slot 0 is used, which gives id 120001, so the game
    // always has a ball to play with.
    record.CurrentBall = -7;  // nothing owned: slot 0
    WriteEncrypted("game.sav", DumpJson(record.ToJson()));
    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.GetCurrentBall(), 120001);
}

// A file the game may not open is not damaged: it is neither moved aside nor written over,
// and the game runs on without saving. Root opens any file, so then a child process drops to
// an unprivileged user to meet the denial; its findings come back as exit-code bits.
TEST_F(SaveTest, AFileThatCannotBeOpenedIsLeftAloneAndNotSavedOver) {
    SaveDataParameter record;
    record.Coin = 4321;
    const std::string content = *SaveCipher().Encrypt(DumpJson(record.ToJson()));
    data_.Write("game.sav", content);
    // Mode 0 takes away every permission, so opening the file fails although its content is
    // intact.
    ASSERT_EQ(::chmod(File("game.sav").c_str(), 0), 0);
    // Replacing a file by renaming another over it needs write access to the folder, not to the
    // file. With the folder open, a save could succeed, so it is the game itself that has to
    // refuse. The unprivileged child also needs this access.
    ASSERT_EQ(::chmod(data_.path().c_str(), 0777), 0);  // the folder itself stays writable

    // Reports through bits, because a child process can hand back only its exit code: 1 means
    // loaded, 2 no log line, 4 saved, and 8 saved on the second try. A result of 0 means that
    // everything went as expected.
    auto attempt = [&] {
        int found = 0;
        SaveData save;
        LogCapture log;
        if (save.Load()) found |= 1;
        if (!log.Contains("cannot open")) found |= 2;
        save.SetCoin(5, Op::Overwrite);
        if (save.Save()) found |= 4;
        ::chmod(File("game.sav").c_str(), 0644);  // readable again: still no save this session
        // If the file's owner runs the test, the file is readable again by now, so the refusal
        // must come from what the object remembers of the failed load. In the unprivileged child
        // the chmod above has no effect, as the file belongs to root.
        if (::geteuid() != 0 && save.Save()) found |= 8;
        return found;
    };
    int found = 0;
    if (::geteuid() == 0) {
        // Giving up root cannot be undone within a process, so a child does it and the test itself
        // keeps its rights for the cleanup.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first: once the user id is dropped, the process may no
            // longer change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(64);
            // _exit ends the child without running exit handlers or flushing the output buffers it
            // shares a copy of with the parent, so the test framework does not finish twice.
            _exit(attempt());
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        found = WEXITSTATUS(status);
    } else {
        found = attempt();
    }
    EXPECT_FALSE(found & 1) << "loaded";
    EXPECT_FALSE(found & 2) << "no line naming the read error";
    EXPECT_FALSE(found & 4) << "saved over the unreadable file";
    EXPECT_FALSE(found & 8) << "saved later in the same session";
    // An unreadable file must not be treated as a damaged one, so nothing may have been moved
    // aside.
    EXPECT_TRUE(FilesWith("corrupt").empty());
    ::chmod(File("game.sav").c_str(), 0644);
    EXPECT_EQ(*AtomicFile::Read(File("game.sav")), content);
    // The refusal to save belongs to the object that failed to load, not to the file: once access
    // is back, a new one loads the record normally.
    SaveData again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetCoin(), 4321);
}

// Two games saving into one folder at the same time both succeed.
TEST_F(SaveTest, TwoProcessesSavingAtOnceBothSucceed) {
    // Both processes run the same loop. Failures are counted instead of asserted, because an
    // assertion failing in the child would not reach the parent's test result.
    auto saveMany = [] {
        SaveData save;
        int failed = 0;
        for (int i = 0; i < 150; ++i) {
            save.SetCoin(i, Op::Overwrite);
            if (!save.Save()) ++failed;
        }
        return failed;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // An exit status keeps only 8 bits, so the count is capped at 100 to stay in range; 150
    // failures would be reported as 100, which is still not 0.
    if (child == 0) _exit(std::min(saveMany(), 100));
    // Runs before waitpid, so the parent's saves overlap with the child's. Waiting first would put
    // them one after the other and test nothing.
    int failed = saveMany();
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Each process must have cleaned up or renamed its own temporary files, even when both were
    // writing at the same moment.
    EXPECT_TRUE(FilesWith(".tmp").empty());
    SaveData again;
    // Whichever process wrote last, the file must hold one whole record and not a mixture of two.
    EXPECT_TRUE(again.Load());
}

}  // namespace
}  // namespace hamroll
