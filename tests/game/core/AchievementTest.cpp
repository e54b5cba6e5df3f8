// The total score, the achievement conditions at their thresholds, the reporting of an unlock
// through the local game services, and the analytics events as lines of the local file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalAnalyticsClient.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/ServiceCallbacks.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/AnalyticsChecker.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using A = AchievementCheckManager;
using Flag = SaveDataParameter::MapFlag;
using P = SaveDataParameter::AchievementParameter;
using Op = SaveData::Operation;

// Runs the scoring, achievement and analytics code against local service clients whose records can
// be read back. The fixture installs the client first, then builds the save owner and the manager
// on it, so a test can change the save, ask for a check and look at what the client holds. Scores
// and conditions are compared with fixed numbers, partly through static functions that need no
// scene. Unlocks and events are also read back from the files the clients write. Reporting needs a
// signed-in user, so the unlock test signs in before its first check.
class AchievementTest : public test::RuntimeTest {
protected:
    // The raw pointer is taken before the move, because the moved-from unique_ptr is null
    // afterwards. GameServices then owns the client, and client_ is only a view that must not be
    // deleted here.
    void SetUp() override {
        RuntimeTest::SetUp();
        auto client = std::make_unique<LocalGameServicesClient>();
        client_ = client.get();
        GameServices::SetClient(std::move(client));
        data_ = GameObject::Create("GameData")->AddComponent<GameData>();
        manager_ = GameObject::Create("AchievementCheckManager")->AddComponent<AchievementCheckManager>();
    }
    // The platform is set for the whole process, so the unlock test's switch to Android and IPhone
    // would otherwise carry over into the tests that run after it.
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::Desktop);
        RuntimeTest::TearDown();
    }
    SaveData& Save() { return *data_->Save(); }
    // Authentication answers through a callback, and RunPending delivers it, so the user is signed
    // in when this returns.
    void SignIn() {
        client_->AuthenticateLocalUser(nullptr);
        ServiceCallbacks::RunPending();
    }
    static void Stars(SaveData& s, int world, int stage, int stars) { s.SetMapClear(GameData::GetMapFlag(world, stage), stars); }

    LocalGameServicesClient* client_ = nullptr;
    // Hides the base fixture's own data_, the one GameDataTest uses to write files, so inside this
    // class the name means the component.
    GameData* data_ = nullptr;
    AchievementCheckManager* manager_ = nullptr;
};

// The expected numbers split into a star part and a time part. At 60 s the time part is 5999 - 60
// = 5939, to which three stars add 5000 and two add 2000. At 9000 s the time part is 0 rather than
// negative, which leaves the 1000 of one star.
TEST_F(AchievementTest, ScoresAddStarsTimesAndAdventureLevelsOfEveryWorld) {
    struct Case { int stars, seconds, score; };
    for (const Case& c : {Case{3, 60, 10939}, Case{2, 60, 7939}, Case{0, 5999, 0}, Case{1, 9000, 1000}})
        EXPECT_EQ(A::DiscoverScore(c.stars, c.seconds), c.score) << c.stars << " stars, " << c.seconds << " s";
    EXPECT_EQ(A::AdventureScore(0, 5999), 0);
    // Each adventure level counts 1000 and each second under 5999 counts 3, so this is 21000 +
    // 16197 = 37197, the figure expected again below.
    EXPECT_EQ(A::AdventureScore(21, 600), 21000 + 5399 * 3);

    // Stages never played must add nothing: an unset time must not be taken for a very fast one.
    EXPECT_EQ(manager_->CalculateScore(), 0) << "a fresh save";
    Stars(Save(), 2, 3, 3);
    Save().SetMapTime(GameData::GetMapFlag(2, 3), 60);
    Stars(Save(), 10, 4, 2);
    Save().SetMapTime(GameData::GetMapFlag(10, 4), 60);
    Save().SetAdventureStatus(10, 21);
    Save().SetAdventureTime(10, 600);
    EXPECT_EQ(manager_->CalculateDiscoverScore(10, 4), 7939);
    EXPECT_EQ(manager_->CalculateAdventureScore(10), 37197);
    EXPECT_EQ(manager_->CalculateScore(), 10939 + 7939 + 37197);
    // Reads the total kept by the CalculateScore call just above, so the order of these two lines
    // matters.
    EXPECT_EQ(manager_->PreCalculatedScore(), 10939 + 7939 + 37197);
}

// Each condition just below its threshold, then at it.
TEST_F(AchievementTest, ConditionsHoldFromTheirThresholdsOn) {
    using Setup = std::function<void(SaveData&, int& score, bool& noMiss, bool at)>;
    // Captures by value, since the returned Setup runs long after p and need have gone out of
    // scope.
    auto counter = [](P p, int need) {
        return Setup([=](SaveData& s, int&, bool&, bool at) { s.SetAchievementCount(p, at ? need : need - 1, Op::Overwrite); });
    };
    auto score = [](int need) { return Setup([=](SaveData&, int& t, bool&, bool at) { t = at ? need : need - 1; }); };
    struct Case { int index; Setup setup; };
    const Case cases[] = {
        {0, [](SaveData& s, int&, bool&, bool at) {
             // Below the threshold a single stage has two stars instead of three, so the condition
             // needs full stars on all four.
             for (int st = 1; st <= 4; ++st) Stars(s, 1, st, st == 4 && !at ? 2 : 3);
         }},
        {1, [](SaveData& s, int&, bool&, bool at) {
             for (int w = 1; w <= (at ? 3 : 2); ++w) Stars(s, w, 4, 3);
             // A two-star boss stage is present in both runs. If it counted, the run with two
             // worlds would already reach three and the check below the threshold would fail.
             Stars(s, 5, 4, 2);
         }},
        {2, [](SaveData& s, int&, bool&, bool at) {
             // Fills worlds in order, four stages each: i = 19 gives world 5, stage 4, the
             // twentieth stage, and the run below stops at world 5, stage 3.
             for (int i = 0; i < (at ? 20 : 19); ++i) Stars(s, 1 + i / 4, 1 + i % 4, 3);
         }},
        {3, counter(P::COIN_DOOR, 10)},
        {4, [](SaveData& s, int&, bool&, bool at) { s.SetAdventureTime(10, at ? 600 : 601); }},
        {5, [](SaveData&, int&, bool& noMiss, bool at) { noMiss = at; }},
        {6, [](SaveData& s, int&, bool&, bool at) { s.SetCoin(at ? 1000 : 999, Op::Overwrite); }},
        {7, counter(P::GACHA_COUNT, 5)},
        {8, [](SaveData& s, int&, bool&, bool at) {
             // Slot 0 is already owned from the loop's setup and counts as one of the five, so the
             // run below ends with slots 0 to 3.
             for (int slot = 0; slot < (at ? 5 : 4); ++slot) s.SetHamsterIndex(slot, true);
         }},
        {9, score(100000)},
        {10, score(200000)},
        {11, score(400000)},
        {12, [](SaveData& s, int&, bool&, bool at) { s.SetTutorialStageClear(at ? 1 : -1); }},
        {13, [](SaveData& s, int&, bool&, bool at) { Stars(s, 1, 4, at ? 1 : 0); }},
        {14, [](SaveData& s, int&, bool&, bool at) { s.SetAdventureStatus(10, at ? 21 : 20); }},
        {15, counter(P::DOOR, 100)},
        {16, counter(P::KILL_MONSTER, 100)},
        {17, counter(P::SEED, 100)},
    };
    for (const Case& c : cases) {
        for (bool at : {false, true}) {
            // A new save for each run, so nothing set by the run below the threshold can help the
            // one at it.
            SaveData save;
            save.SetHamsterIndex(0, true);
            int total = 0;
            bool noMiss = false;
            c.setup(save, total, noMiss, at);
            EXPECT_EQ(A::Condition(c.index, save, total, noMiss), at) << "achievement " << c.index << (at ? " at" : " below");
        }
    }
}

TEST_F(AchievementTest, AnUnlockIsReportedOnceWithThePlatformsIdentifier) {
    SignIn();
    Save().SetCoin(999, Op::Overwrite);
    manager_->Check(6);
    EXPECT_TRUE(client_->UnlockedAchievements().empty()) << "999 coins are not rich yet";

    // This takes 999 to 1000, the threshold of achievement 6. The explicit Check that follows is
    // therefore a second request for the same unlock.
    Save().SetCoin(1, Op::Add);  // every coin change asks for the check itself
    ServiceCallbacks::RunPending();
    manager_->Check(6);
    ServiceCallbacks::RunPending();
    EXPECT_EQ(client_->UnlockedAchievements(), std::set<std::string>{"achievement_youre_rich"});
    // The set compared above cannot hold a duplicate, so only the exact text of the file shows
    // that the second request added no further entry.
    std::ifstream file(client_->Folder() / "achievements.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, R"({"unlocked":["achievement_youre_rich"]})") << "listed once";

    // The door count meets condition 15 from here on, so in the next check only IsDebug can be
    // what holds the report back.
    Save().SetAchievementCount(P::DOOR, 100, Op::Overwrite);
    data_->IsDebug = true;
    manager_->Check(15);
    data_->IsDebug = false;
    // -1 and 18 lie just outside the valid indices 0 to 17.
    manager_->Check(-1);
    manager_->Check(18);
    EXPECT_EQ(client_->UnlockedAchievements().size(), 1u) << "the tester build and unknown indices report nothing";

    Application::SetPlatform(RuntimePlatform::Android);
    // The same condition now reports, so the check made under IsDebug did not mark it as done. The
    // client is expected to hold the unlock as soon as Check returns.
    manager_->Check(15);
    EXPECT_EQ(client_->UnlockedAchievements().count(A::Achievements()[15].androidId), 1u);
    Application::SetPlatform(RuntimePlatform::IPhone);
    EXPECT_EQ(A::AchievementId(15), A::Achievements()[15].iosId);
}

// The calls above the table and its rows must stay in the same order, since line n of the file is
// compared with row n.
TEST_F(AchievementTest, AnalyticsEventsAreOneJsonObjectALine) {
    AnalyticsChecker* analytics = GameObject::Create("AnalyticsChecker")->AddComponent<AnalyticsChecker>();
    analytics->CheckStageClear(3, 4);
    analytics->CheckAdventureClear(10);
    analytics->CheckAdventureGameOver(2);
    analytics->CheckTutorialClear();
    analytics->CheckHamsterPurchase();
    analytics->CheckItemPurchase(1, 10);

    struct Expected { const char* event; const char* key; const char* value; };
    const Expected expected[] = {
        {"level_complete", "level_name", "3-4"}, {"level_complete", "level_name", "10-A"},
        {"level_fail", "level_name", "2-A"},     {"tutorial_complete", nullptr, nullptr},
        {"store_item_click", "item_id", "HAM"},  {"store_item_click", "item_id", "1-10"},
    };
    // The file is read while the component is still alive, so each event must have reached the
    // disk by the time its call returned.
    std::ifstream file(Application::persistentDataPath() / "analytics.jsonl");
    std::string line;
    size_t n = 0;
    while (std::getline(file, line)) {
        // An assertion rather than an expectation: it leaves the test before an extra line could
        // index past the end of the table.
        ASSERT_LT(n, std::size(expected)) << "one line an event";
        auto json = ParseJson(line);
        ASSERT_TRUE(json && json->is_object()) << line;
        // Only the type is checked, as the time differs from run to run.
        EXPECT_TRUE((*json)["time"].is_string()) << line;
        EXPECT_EQ((*json)["event"], expected[n].event) << line;
        if (expected[n].key) {
            EXPECT_EQ((*json)[expected[n].key], expected[n].value) << line;
        }
        // The std::string makes this compare text; two plain char pointers would compare
        // addresses.
        if (std::string(expected[n].event) == "store_item_click") {
            EXPECT_EQ((*json)["store_type"], "soft_currency");
        }
        ++n;
    }
    // Catches missing lines, which the loop alone would pass over.
    EXPECT_EQ(n, std::size(expected));
}

}  // namespace
}  // namespace hamroll
