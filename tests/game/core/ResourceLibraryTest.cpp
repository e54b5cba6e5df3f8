// The resource catalogues: first entry wins, the fallbacks of each lookup, bad documents and
// bad entries, the shipped files, and their use at start-up (save slots, the gacha's slot).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/BossResourceLibrary.h"
#include "game/core/GameData.h"
#include "game/stage/GameScene.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/IllustLibrary.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/monsters/EffectLibrary.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using SE = SoundLibrary::SE;

// Text of the newest captured line at whatever level, or an empty string when nothing was logged,
// so it can be used in a failure message without calling back() on an empty list.
std::string Last(const LogCapture& log) {
    return log.Lines().empty() ? "" : log.Lines().back().text;
}

// Wraps comma-separated entries in a valid version 1 document, so the first entry passed in is the
// one that errors call /Resources/0.
std::string Doc(const std::string& entries) {
    return R"({"version": 1, "Resources": [)" + entries + "]}";
}

// Slots and lookups by unique index are two separate views: a repeated index takes up a slot, yet
// lookups stop at its first entry.
TEST(HamsterResourceLibrary, FirstEntryWinsAndMissingHamstersFallBack) {
    std::string error;
    auto lib = HamsterResourceLibrary::Parse(Doc(R"(
        {"UniqueIndex": 100001, "Illust": "a/I1", "ButtomImage": "a/B1", "inGameAnimator": "a/A1",
         "DeadImage": "a/D1", "StandImage": "a/S1", "Voice": "TALK_HAM_3"},
        {"UniqueIndex": 100002, "Illust": "a/I2"},
        {"UniqueIndex": 100001, "Illust": "b/I1", "ButtomImage": "b/B1", "inGameAnimator": "b/A1",
         "DeadImage": "b/D1", "StandImage": "b/S1", "Voice": "TALK_HAM_9"})"),
                                             "h", &error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->Count(), 3);
    // The duplicate is kept (it is slot 2) but never answers a lookup.
    EXPECT_EQ(lib->GetHamsterImage(100001), "a/I1");
    // Every field of the duplicate differs (b/... and TALK_HAM_9), so an answer taken from the
    // wrong entry would show in whichever getter gave it.
    EXPECT_EQ(lib->GetHamsterButtonImage(100001), "a/B1");
    EXPECT_EQ(lib->GetHamsterAnimation(100001), "a/A1");
    EXPECT_EQ(lib->GetHamsterDeadImage(100001), "a/D1");
    EXPECT_EQ(lib->GetHamsterStandImage(100001), "a/S1");
    EXPECT_EQ(lib->GetVoiceIndex(100001), SE::TALK_HAM_3);
    // An entry without a voice, and a hamster without an entry, talk with TALK_HAM_1.
    EXPECT_EQ(lib->GetVoiceIndex(100002), SE::TALK_HAM_1);
    EXPECT_EQ(lib->GetVoiceIndex(199999), SE::TALK_HAM_1);
    // TALK_HAM_1 has the value 4, so the fallback voice is a chosen sound and not simply a zero
    // enum value.
    EXPECT_EQ(static_cast<int>(lib->GetVoiceIndex(199999)), 4);
    EXPECT_EQ(lib->GetHamsterImage(199999), "");
    EXPECT_EQ(lib->GetHamsterDeadImage(199999), "");
    // Slots are list positions.
    EXPECT_EQ(lib->GetUniqueIndex(0), 100001);
    EXPECT_EQ(lib->GetUniqueIndex(2), 100001);
    // Capturing starts only here, so the two errors counted below come from the two slots out of
    // range, 3 (one past the last) and -1.
    LogCapture log;
    EXPECT_EQ(lib->GetUniqueIndex(3), -1);
    EXPECT_EQ(lib->GetUniqueIndex(-1), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Runs the same two questions through each remaining library: which entry answers when a key
// repeats, and what comes back when the key has no entry.
TEST(ResourceLibraries, WorldAndNameLookupsTakeTheFirstEntryOrTheirFallback) {
    std::string error;
    auto worlds = MapSelectResourceLibrary::Parse(Doc(R"(
        {"World": 2, "Background": "bg/2", "LightColor": "#FF000080", "starBonusTime": 75, "WorldNameString": "S_WORLD_NAME_2",
         "WorldImage": "c/2", "WorldAdventureImage": "adv/2", "WorldIcon": "i/2", "doorAnimator": "door/2"},
        {"World": 2, "Background": "bg/other", "LightColor": "#00FF00", "starBonusTime": 5},
        {"World": 3, "Background": "bg/3"})"),
                                                  "m", &error);
    ASSERT_TRUE(worlds) << error;
    EXPECT_EQ(worlds->Count(), 3);
    EXPECT_EQ(worlds->GetBackground(WorldType::World2), "bg/2");
    // The colour text is red, green, blue, alpha in hex: FF, 00, 00, 80 gives 1, 0, 0 and 128/255,
    // about 0.5.
    EXPECT_EQ(worlds->GetLightColor(WorldType::World2), (Color{1, 0, 0, 128 / 255.f}));
    // The second World 2 entry says 5, so 75 shows that the first one answered.
    EXPECT_EQ(worlds->GetStarBonusTime(WorldType::World2), 75);
    EXPECT_EQ(worlds->GetWorldNameString(WorldType::World2), "S_WORLD_NAME_2");
    EXPECT_EQ(worlds->GetWorldImage(WorldType::World2), "c/2");
    EXPECT_EQ(worlds->GetWorldAdventureImage(WorldType::World2), "adv/2");
    EXPECT_EQ(worlds->GetWorldIconImage(WorldType::World2), "i/2");
    EXPECT_EQ(worlds->GetDoorAnimation(WorldType::World2), "door/2");
    // An entry without a light colour, and a world without an entry, show the stage untinted.
    EXPECT_EQ(worlds->GetLightColor(WorldType::World3), Color::White());
    EXPECT_EQ(worlds->GetLightColor(WorldType::World7), Color::White());
    // A world without an entry gives 0 and empty strings, and callers have to cope with those
    // values.
    EXPECT_EQ(worlds->GetStarBonusTime(WorldType::World7), 0);
    EXPECT_EQ(worlds->GetBackground(WorldType::World7), "");
    EXPECT_EQ(worlds->GetWorldNameString(WorldType::World7), "");

    auto bosses = BossResourceLibrary::Parse(Doc(R"(
        {"worldType": 1, "Illust": "boss/1", "SpriteOffset": {"x": 1, "y": -2}, "Size": {"x": 8, "y": 6}},
        {"worldType": 1, "Illust": "boss/other", "SpriteOffset": {"x": 9, "y": 9}})"),
                                             "b", &error);
    ASSERT_TRUE(bosses) << error;
    EXPECT_EQ(bosses->GetBossImage(WorldType::World1), "boss/1");
    EXPECT_EQ(bosses->GetBossOffset(WorldType::World1), (Vector2{1, -2}));
    EXPECT_EQ(bosses->GetBossSize(WorldType::World1), (Vector2{8, 6}));
    EXPECT_EQ(bosses->GetBossImage(WorldType::World4), "");
    // Offset and size of a world without a boss entry are zero vectors, so a zero size can stand
    // for "no boss entry".
    EXPECT_EQ(bosses->GetBossOffset(WorldType::World4), (Vector2{0, 0}));
    EXPECT_EQ(bosses->GetBossSize(WorldType::World4), (Vector2{0, 0}));
    // A bonus arena's boss has its own entry; a stage without one shows the world's boss.
    auto arenas = BossResourceLibrary::Parse(Doc(R"(
        {"worldType": 5, "stageType": 8, "Illust": "boss/arena"}, {"worldType": 5, "Illust": "boss/5"})"),
                                             "b", &error);
    ASSERT_TRUE(arenas) << error;
    // The arena entry comes first in the list, but a lookup without a stage type passes over it
    // and takes the entry that names no stage.
    EXPECT_EQ(arenas->GetBossImage(WorldType::World5), "boss/5");
    EXPECT_EQ(arenas->GetBossImage(WorldType::World5, StageType::Bonus), "boss/arena");
    EXPECT_EQ(arenas->GetBossImage(WorldType::World5, StageType::Adventure), "boss/5");
    // The fallback goes from stage to world and no further: world 4 has no entry here, so the path
    // is empty.
    EXPECT_EQ(arenas->GetBossImage(WorldType::World4, StageType::Bonus), "");

    auto balls = OrbcaseResourceLibrary::Parse(Doc(R"(
        {"UniqueIndex": 120002, "Illust": "ball/2", "inGameAnimator": "anim/2"},
        {"UniqueIndex": 120002, "Illust": "ball/dup"})"),
                                               "o", &error);
    ASSERT_TRUE(balls) << error;
    EXPECT_EQ(balls->GetBallImage(120002), "ball/2");
    EXPECT_EQ(balls->GetBallAnimation(120002), "anim/2");
    EXPECT_EQ(balls->GetBallImage(120009), "");
    // Slot 1 is the duplicate, and it still reports its own index although image lookups ignore
    // it.
    EXPECT_EQ(balls->GetUniqueIndex(1), 120002);

    auto pictures = IllustLibrary::Parse(Doc(R"(
        {"Illustration": "Sprites/A/Cheer"}, {"Illustration": "Sprites/B/Cheer"}, {"Illustration": "Wave"})"),
                                         "i", &error);
    ASSERT_TRUE(pictures) << error;
    // Pictures are looked up by the last part of their path. Two paths end in Cheer, so the first
    // in the list wins, and the full path is not a key.
    EXPECT_EQ(pictures->GetIllustration("Cheer"), "Sprites/A/Cheer");
    EXPECT_EQ(pictures->GetIllustration("Wave"), "Wave");
    EXPECT_EQ(pictures->GetIllustration("Sprites/A/Cheer"), "");
    EXPECT_EQ(pictures->GetIllustration("Nap"), "");
}

// Faults of the document as a whole yield no library. The error text starts with the name given to
// Parse and then the place in the document.
TEST(ResourceLibraries, ABrokenDocumentIsRejectedWithItsPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The rows go from the outside in: JSON syntax, top-level type, version missing or too new,
    // then the Resources list missing or of the wrong type.
    const Case cases[] = {
        {"{", "m: not JSON"},
        {"[]", "m at /: must be an object"},
        {R"({"Resources": []})", "m at /version"},
        {R"({"version": 2, "Resources": []})", "m at /version: is 2, newer than 1"},
        {R"({"version": 1})", "m at /Resources: must be a list"},
        {R"({"version": 1, "Resources": {}})", "m at /Resources: must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(MapSelectResourceLibrary::Parse(c.text, "m", &error));
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
        // Only the rejection is checked for the second library, with the same texts.
        EXPECT_FALSE(HamsterResourceLibrary::Parse(c.text, "m", &error));
    }
}

// Faults inside one entry cost that entry alone: Parse still succeeds, error stays unused, and the
// reason goes to the log with its place.
TEST(ResourceLibraries, ABadEntryIsSkippedAndLoggedTheRestKept) {
    struct Case {
        const char* entry;
        const char* place;  // in the log line
    };
    const Case hamsters[] = {
        {R"({"Illust": "x"})", "/Resources/0/UniqueIndex: is missing"},
        {R"({"UniqueIndex": "100001"})", "/Resources/0/UniqueIndex: has the wrong type"},
        {R"({"UniqueIndex": 100001, "Voice": "TALK_HAM_99"})", "/Resources/0/Voice"},
        {R"({"UniqueIndex": 100001, "Illust": 3})", "/Resources/0/Illust"},
        {R"(7)", "/Resources/0"},
    };
    for (const Case& c : hamsters) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        std::string error;
        // The bad entry goes first and a good one second, which shows that reading carries on
        // after the fault.
        auto lib =
            HamsterResourceLibrary::Parse(Doc(std::string(c.entry) + R"(, {"UniqueIndex": 100005})"), "h", &error);
        ASSERT_TRUE(lib) << error;
        // This has to stop the test on failure: with no entries, GetUniqueIndex(0) would log an
        // error of its own and blur the log count below.
        ASSERT_EQ(lib->Count(), 1);
        // A skipped entry leaves no gap. The good one stood at /Resources/1 in the document but is
        // slot 0 in the library, so slots count kept entries only.
        EXPECT_EQ(lib->GetUniqueIndex(0), 100005);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(Last(log).find(c.place), std::string::npos) << Last(log);
        EXPECT_NE(Last(log).find("entry skipped"), std::string::npos) << Last(log);
    }
    // 0 and 11 are the values just outside the range of worlds, so both ends are covered.
    const Case worlds[] = {
        {R"({"Background": "x"})", "/Resources/0/World: is missing"},
        {R"({"World": 11})", "/Resources/0/World: must be a world 1..10"},
        {R"({"World": 0})", "/Resources/0/World"},
        {R"({"World": 1, "LightColor": "white"})", "/Resources/0/LightColor"},
        {R"({"World": 1, "starBonusTime": -5})", "/Resources/0/starBonusTime"},
    };
    for (const Case& c : worlds) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        std::string error;
        auto lib = MapSelectResourceLibrary::Parse(Doc(std::string(c.entry) + R"(, {"World": 4, "starBonusTime": 60})"),
                                                   "m", &error);
        ASSERT_TRUE(lib) << error;
        EXPECT_EQ(lib->Count(), 1);
        EXPECT_EQ(lib->GetStarBonusTime(WorldType::World4), 60);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(Last(log).find(c.place), std::string::npos) << Last(log);
    }
    const Case bosses[] = {
        {R"({"worldType": 1, "Size": {"x": -1, "y": 2}})", "/Resources/0/Size"},
        {R"({"worldType": 1, "SpriteOffset": [1, 2]})", "/Resources/0/SpriteOffset"},
        {R"({"worldType": 1, "stageType": 9})", "/Resources/0/stageType"},
    };
    for (const Case& c : bosses) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        std::string error;
        // No good entry follows here, so the result is an empty library, which still counts as a
        // successful parse.
        auto lib = BossResourceLibrary::Parse(Doc(c.entry), "b", &error);
        ASSERT_TRUE(lib) << error;
        EXPECT_EQ(lib->Count(), 0);
        EXPECT_NE(Last(log).find(c.place), std::string::npos) << Last(log);
    }
    // A fresh capture, as those in the loops ended with their rows. An empty path and a missing
    // one are both bad entries and log one line each.
    LogCapture log;
    std::string error;
    auto pictures = IllustLibrary::Parse(Doc(R"({"Illustration": ""}, {"Label": "no picture"})"), "i", &error);
    ASSERT_TRUE(pictures) << error;
    EXPECT_EQ(pictures->Count(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Loads the catalogues by the start-up route rather than by calling Parse. Start adds TableManager
// before GameData, and the returned pointer belongs to its game object.
class ResourceLibraryStartTest : public test::RuntimeTest {
protected:
    static GameData* Start() {
        GameObject::Create("TableManager")->AddComponent<TableManager>();
        return GameObject::Create("GameData")->AddComponent<GameData>();
    }
};

// The shipped catalogues load cleanly, list every hamster and ball of the tables in table
// order, one entry per world and a boss for each, and every picture and set they name exists.
TEST_F(ResourceLibraryStartTest, TheShippedCataloguesAreCompleteAndReferenceExistingArt) {
    // Capturing has to begin before Start, because the catalogues are loaded and their errors
    // logged in there.
    LogCapture log;
    GameData* data = Start();
    ASSERT_EQ(log.Count(LogLevel::Error), 0) << Last(log);
    const TableManager& tables = *TableManager::Instance();
    // The libraries are dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(data->HamsterLibrary && data->OrbcaseLibrary && data->MapResourceLibrary && data->BossResourceLibrary &&
                data->EffectLibrary && data->IllustLibrary);
    // Both helpers treat an empty path as missing, since that is what a lookup without an entry
    // returns; svg looks for pictures and set for the JSON animation sets.
    auto svg = [](const std::string& path) { return !path.empty() && Resources::Find(path, {".svg"}).has_value(); };
    auto set = [](const std::string& path) { return !path.empty() && Resources::Find(path, {".json"}).has_value(); };

    const HamsterResourceLibrary& hamsters = *data->HamsterLibrary;
    ASSERT_EQ(hamsters.Count(), 11);
    // Equal counts, a table row for each id and no repeated id together mean that catalogue and
    // table hold the same hamsters.
    ASSERT_EQ(static_cast<int>(tables.HamsterList.Count()), 11);
    for (int slot = 0; slot < hamsters.Count(); ++slot) {
        const int id = hamsters.GetUniqueIndex(slot);
        SCOPED_TRACE(id);
        EXPECT_TRUE(tables.HamsterList.GetRow(id));
        // Find gives the first entry with this id. If slot 2 repeated the id of slot 0, Find would
        // return the address of slot 0 and the comparison would fail.
        EXPECT_EQ(hamsters.Find(id), &hamsters.Resources[static_cast<size_t>(slot)]) << "unique indexes repeat";
        for (const std::string& picture : {hamsters.GetHamsterImage(id), hamsters.GetHamsterButtonImage(id),
                                           hamsters.GetHamsterDeadImage(id), hamsters.GetHamsterStandImage(id)})
            EXPECT_TRUE(svg(picture)) << picture;
        EXPECT_TRUE(set(hamsters.GetHamsterAnimation(id)));
    }
    const OrbcaseResourceLibrary& balls = *data->OrbcaseLibrary;
    ASSERT_EQ(balls.Count(), 8);
    for (int slot = 0; slot < balls.Count(); ++slot) {
        const int id = balls.GetUniqueIndex(slot);
        SCOPED_TRACE(id);
        EXPECT_TRUE(tables.BallList.GetRow(id));
        EXPECT_TRUE(svg(balls.GetBallImage(id)));
        EXPECT_TRUE(set(balls.GetBallAnimation(id)));
    }
    const MapSelectResourceLibrary& worlds = *data->MapResourceLibrary;
    // Ten entries, with each world from 1 to 10 answering below, leave no room for a repeated or
    // missing world.
    ASSERT_EQ(worlds.Count(), 10);
    for (int w = 1; w <= 10; ++w) {
        const auto world = static_cast<WorldType>(w);
        SCOPED_TRACE(w);
        for (const std::string& picture :
             {worlds.GetWorldImage(world), worlds.GetWorldAdventureImage(world), worlds.GetWorldIconImage(world),
              worlds.GetBackground(world), data->BossResourceLibrary->GetBossImage(world)})
            EXPECT_TRUE(svg(picture)) << picture;
        EXPECT_TRUE(set(worlds.GetDoorAnimation(world)));
        // Zero, white and a zero size are what the lookups give for missing data, so these checks
        // show that the catalogue really sets each value.
        EXPECT_GT(worlds.GetStarBonusTime(world), 0);
        EXPECT_NE(worlds.GetLightColor(world), Color::White());
        EXPECT_GT(data->BossResourceLibrary->GetBossSize(world).x, 0);
        // The catalogue holds a string key, not the name itself, so the key must also lead to a
        // text.
        EXPECT_FALSE(StringLoader::GetString(worlds.GetWorldNameString(world)).empty());
    }
    for (const auto& picture : data->IllustLibrary->Resources)
        EXPECT_TRUE(svg(picture.Illustration)) << picture.Illustration;
}

// Ownership is stored by slot, not by unique index, so the arrays must be as long as the
// catalogues, and a slot must be translated before it names a hamster.
TEST_F(ResourceLibraryStartTest, OwnershipArraysFollowTheCataloguesAndTheGachaSlotBecomesAUniqueIndex) {
    GameData* data = Start();
    SaveData& save = *data->Save();
    EXPECT_EQ(save.data.HamsterData.size(), 11u);
    EXPECT_EQ(save.data.BallData.size(), 8u);

    // A catalogue with more hamsters than the record: the record grows to it, new ones unowned.
    std::string error;
    // Thirteen entries, two more than the eleven in the record.
    auto more = HamsterResourceLibrary::Parse(Doc(R"({"UniqueIndex": 1}, {"UniqueIndex": 2}, {"UniqueIndex": 3},
        {"UniqueIndex": 4}, {"UniqueIndex": 5}, {"UniqueIndex": 6}, {"UniqueIndex": 7}, {"UniqueIndex": 8},
        {"UniqueIndex": 9}, {"UniqueIndex": 10}, {"UniqueIndex": 11}, {"UniqueIndex": 12}, {"UniqueIndex": 13})"),
                                              "h", &error);
    ASSERT_TRUE(more) << error;
    const HamsterResourceLibrary* shipped = data->HamsterLibrary;
    // GameData keeps a plain pointer, here to a local library, so the shipped one has to be put
    // back before this test ends.
    data->HamsterLibrary = &*more;
    // Everything is owned beforehand, so the result shows both halves: eleven kept true and two
    // added as false.
    save.data.HamsterData.assign(11, true);
    save.CheckDataExtend();
    EXPECT_EQ(save.data.HamsterData,
              (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, true, false, false}));
    data->HamsterLibrary = shipped;

    // Buying a random new hamster: the only free slot, through the catalogue, names hamster 8.
    save.data.HamsterData.assign(11, true);
    // Freeing just one slot makes the random pick predictable.
    save.SetHamsterIndex(7, false);
    const int slot = save.GetRandomEmptyHamsterIndex();
    ASSERT_EQ(slot, 7);
    // Slots start at 0 and these ids at 100001, so slot 7 is 100008.
    EXPECT_EQ(data->HamsterLibrary->GetUniqueIndex(slot), 100008);
}

TEST_F(ResourceLibraryStartTest, ChoosingAnActTakesTheWorldsStarBonusTime) {
    GameData* data = Start();
    GameScene::ChooseStage({4, 2});
    EXPECT_EQ(data->CurrentActTimeLimit, data->MapResourceLibrary->GetStarBonusTime(WorldType::World4));
    // The comparison above would also hold if both sides were 0; the fixed number rules that out.
    EXPECT_EQ(data->CurrentActTimeLimit, 105);
    // Without a map-select catalogue the limit stays as it was.
    data->MapResourceLibrary = nullptr;
    GameScene::ChooseStage({1, 1});
    EXPECT_EQ(data->CurrentActTimeLimit, 105);
}

// Covers two ways to lose a catalogue: the boss file is removed, and the ball file has version 9,
// which is newer than the supported 1.
TEST_F(ResourceLibraryStartTest, AMissingCatalogueLeavesItsReferenceEmptyAndTheRestLoaded) {
    test::TempDir assets;
    namespace fs = std::filesystem;
    // Copied so that the test can damage its own files and leave the shipped assets alone.
    for (const char* folder : {"Catalogues", "Effects", "MapLibrary", "Tables"})
        fs::copy(test::AssetsDir() / folder, assets.path() / folder, fs::copy_options::recursive);
    fs::remove(assets.path() / "Catalogues/BossResourceLibrary.json");
    assets.Write("Catalogues/OrbcaseResourceLibrary.json", R"({"version": 9, "Resources": []})");
    // Must come before Start, which reads the catalogues from the current root.
    Resources::SetRoot(assets.path());
    LogCapture log;
    GameData* data = Start();
    EXPECT_EQ(data->BossResourceLibrary, nullptr);
    EXPECT_EQ(data->OrbcaseLibrary, nullptr);
    EXPECT_NE(data->HamsterLibrary, nullptr);
    EXPECT_NE(data->MapResourceLibrary, nullptr);
    // One error for each lost catalogue, so the other libraries loaded without complaint.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The ball slots keep the record's default size.
    EXPECT_EQ(data->Save()->data.BallData.size(), 8u);
}

}  // namespace
}  // namespace hamroll
