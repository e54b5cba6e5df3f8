// The seed and ad clocks: the catch-up over a time away (seeds grown, the countdown moved on,
// the 20 cap, a clock set back), the live tick, and the manager's catch-up at creation and on
// coming back from the background, with the ad wrapper over the local ad service.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/services/WallClock.h"
#include "game/core/AdmobManager.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/TimeCheckManager.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Op = SaveData::Operation;
// Ad cooldowns are read and written by an int key, so the enum value is cast once here.
constexpr int MainMenu = static_cast<int>(TimeCheckManager::AdType::MainMenu);
// Frames run at 60 a second. The added half rounds to the nearest frame, so a float product just
// short of a whole number does not lose one: 2.05 s gives 123 frames.
void Seconds(float s) { Runtime::Steps(static_cast<int>(s * 60 + 0.5f)); }

// Puts the ad service and the wall clock, both global, under the test's control: time away is made
// by moving the fixed clock, ad answers by driving ads_. Both have to be in place before a test
// creates the manager, because its first ad load starts at creation.
class TimeCheckManagerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto ads = std::make_unique<LocalAdService>();
        // The pointer is taken before the move on the next line hands ownership to AdServices.
        // ads_ only borrows the service and must not be used once TearDown has replaced it.
        ads_ = ads.get();
        AdServices::SetService(std::move(ads));
        WallClock::SetFixed(now_);
    }
    // The base class goes first, so whatever it takes down still finds the ad service and the
    // fixed time. Both are then reset, since they are global and would otherwise reach the next
    // test.
    void TearDown() override {
        RuntimeTest::TearDown();
        AdServices::SetService(nullptr);
        WallClock::SetSource(nullptr);
    }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    LocalAdService* ads_ = nullptr;
    // The manager test counts from this moment: its 12:16:40 is 1000 s later.
    LocalDateTime now_{2024, 3, 5, 12, 0, 0};
};

TEST_F(TimeCheckManagerTest, CatchUpOverATimeAway) {
    struct Case {
        const char* what;
        int seeds, countdown, cooldown, elapsed;
        int seedsAfter, countdownAfter, cooldownAfter;
    };
    // Second row, traced: of 1000 s away, the first 100 finish the running countdown (seed 11),
    // 720 more grow seed 12, and the last 180 come off a new countdown, 720 - 180 = 540. Five
    // hours would be 18000 / 720 = 25 seeds, but the count stops at 20 and the countdown stands at
    // its full 720. A negative elapsed time is added to the cooldown instead: 300 + 500 = 800.
    const Case cases[] = {
        {"short away: the countdown moves on", 5, 300, 900, 200, 5, 100, 700},
        {"two seeds grown, the rest carried", 10, 100, 0, 1000, 12, 540, 0},
        {"exactly on the countdown", 10, 100, 0, 100, 11, 720, 0},
        {"three hours from a full countdown", 3, 720, 0, 3 * 3600, 18, 720, 0},
        {"five hours from empty stops at 20", 0, 720, 0, 5 * 3600, 20, 720, 0},
        {"one seed past 20 is not granted", 18, 100, 0, 3000, 20, 720, 0},
        {"full: the countdown starts over", 20, 300, 0, 10, 20, 720, 0},
        {"clock set back: no seeds, a longer cooldown", 10, 100, 300, -500, 10, 100, 800},
        {"clock set back far: at most one whole cooldown", 10, 100, 300, -86400, 10, 100, Constant::AdTime},
    };
    for (const Case& c : cases) {
        // CatchUp works on the record it is handed, so a new one per row needs no manager and
        // carries nothing over from the row before.
        SaveData save;
        save.SetSeed(c.seeds, Op::Overwrite);
        save.SetSeedTime(c.countdown, Op::Overwrite);
        save.SetAdLeft(MainMenu, c.cooldown, Op::Overwrite);
        TimeCheckManager::CatchUp(save, c.elapsed);
        EXPECT_EQ(save.GetSeed(), c.seedsAfter) << c.what;
        EXPECT_EQ(save.GetSeedTime(), c.countdownAfter) << c.what;
        EXPECT_EQ(save.GetAdLeft(MainMenu), c.cooldownAfter) << c.what;
    }
}

TEST_F(TimeCheckManagerTest, ElapsedSecondsAcrossTheCalendar) {
    // From 28 February 23:59:30, one day leads to the 29th at the same time, and 60 s more to 1
    // March 00:00:30.
    EXPECT_EQ(TimeCheckManager::ElapsedSeconds("2024:02:28:23:59:30", {2024, 3, 1, 0, 0, 30}), 86400 + 60)
        << "a leap day between";
    EXPECT_EQ(TimeCheckManager::ElapsedSeconds("2023:12:31:23:00:00", {2024, 1, 1, 1, 0, 0}), 7200);
    EXPECT_EQ(TimeCheckManager::ElapsedSeconds("2024:03:05:12:00:10", {2024, 3, 5, 12, 0, 0}), -10);
    // A stamp that cannot be read gives an empty result, which stays distinct from 0 seconds
    // elapsed.
    EXPECT_FALSE(TimeCheckManager::ElapsedSeconds("yesterday", now_));
}

// A tick that finds the countdown at 1 only brings it to 0; the next one, finding 0, grants the
// seed and refills the countdown. CatchUp differs here: time away equal to the countdown grants
// the seed at once.
TEST_F(TimeCheckManagerTest, LiveTickGrowsASeedOnTheTickAfterZero) {
    SaveData save;
    save.data.Date = SaveData::FormatTime(now_);
    save.SetSeed(19, Op::Overwrite);
    save.SetSeedTime(1, Op::Overwrite);
    save.SetAdLeft(MainMenu, 1, Op::Overwrite);
    TimeCheckManager::Tick(save);
    EXPECT_EQ(save.GetSeed(), 19);
    EXPECT_EQ(save.GetSeedTime(), 0);
    EXPECT_EQ(save.GetAdLeft(MainMenu), 0);
    TimeCheckManager::Tick(save);
    EXPECT_EQ(save.GetSeed(), 20);
    EXPECT_EQ(save.GetSeedTime(), Constant::SeedCounter);
    EXPECT_EQ(save.GetAdLeft(MainMenu), 0) << "the cooldown stops at 0";
    TimeCheckManager::Tick(save);
    EXPECT_EQ(save.GetSeed(), 20);
    EXPECT_EQ(save.GetSeedTime(), Constant::SeedCounter) << "full: the countdown waits";
}

TEST_F(TimeCheckManagerTest, ManagerCatchesUpAtStartAndOnComingBack) {
    // GameData comes first because Save() reaches the record through its instance.
    GameObject::Create("GameData")->AddComponent<GameData>();
    // A fresh record's stamp is years old: the cooldown is over, seeds stay full.
    TimeCheckManager* clock = TimeCheckManager::CreatePersistent();
    ASSERT_EQ(TimeCheckManager::Instance(), clock);
    EXPECT_EQ(Save()->GetSeed(), Constant::MaxSeed);
    EXPECT_EQ(Save()->GetSeedTime(), Constant::SeedCounter);
    EXPECT_EQ(Save()->GetAdLeft(MainMenu), 0);
    EXPECT_EQ(Save()->GetSeedAdRemain(), Constant::MaxAdTicket);
    EXPECT_EQ(Save()->ReadLastTime(), SaveData::FormatTime(now_)) << "the catch-up saves";

    // In the background the clocks stand; coming back 1000 s later catches up at once.
    Save()->SetSeed(10, Op::Overwrite);
    Save()->SetSeedTime(100, Op::Overwrite);
    Runtime::BroadcastApplicationPause(true);
    EXPECT_TRUE(clock->IsFocusOut());
    Seconds(3);
    EXPECT_EQ(Save()->GetSeedTime(), 100);
    // 1000 s after the fixed start, with 10 seeds and 100 s left: the same sum as the second row
    // of the catch-up table, so 12 seeds and 540 s.
    WallClock::SetFixed({2024, 3, 5, 12, 16, 40});
    Runtime::BroadcastApplicationPause(false);
    EXPECT_EQ(Save()->GetSeed(), 12);
    EXPECT_EQ(Save()->GetSeedTime(), 540);

    // A clock moved back grants nothing, however far it then runs in the foreground.
    WallClock::SetFixed({2024, 3, 5, 11, 0, 0});
    Runtime::BroadcastApplicationPause(true);
    Runtime::BroadcastApplicationPause(false);
    EXPECT_EQ(Save()->GetSeed(), 12);
    EXPECT_EQ(Save()->GetSeedTime(), 540);
    // The extra 0.05 s is three frames of slack, so that the second tick has surely come: 540 - 2
    // = 538.
    Seconds(2.05f);
    EXPECT_EQ(Save()->GetSeedTime(), 538) << "the live tick, once a real-time second";

    GameObject* second = GameObject::Create("TimeCheckManager2");
    second->AddComponent<TimeCheckManager>();
    Runtime::Step();
    EXPECT_EQ(TimeCheckManager::Instance(), clock) << "a second manager removes itself";
}

// Loads and closings are answered on a later frame, so each Step below delivers one pending
// answer. LoadCount runs over the whole test: one load at creation, one after each closing, and
// one after a show that was refused.
TEST_F(TimeCheckManagerTest, AdWrapperShowsLoadedAdsAndLoadsTheNext) {
    GameObject::Create("GameData")->AddComponent<GameData>();
    TimeCheckManager* clock = TimeCheckManager::CreatePersistent();
    EXPECT_TRUE(ads_->IsInitialized());
    EXPECT_EQ(ads_->TestDeviceIds(), std::vector<std::string>{AdmobManager::testDeviceId});
    EXPECT_FALSE(clock->ShowAdNow()) << "the first load has not answered yet";
    Runtime::Step();
    ASSERT_TRUE(clock->ShowAdNow());
    EXPECT_FALSE(clock->IsAdOver());
    ads_->Close();
    EXPECT_FALSE(clock->IsAdOver()) << "the closed event comes on the next frame";
    Runtime::Step();
    EXPECT_TRUE(clock->IsAdOver());
    EXPECT_EQ(ads_->LoadCount(), 2) << "the next ad loads once one has closed";

    // Loaded but not showable: false, and a new load; a failed load leaves none.
    Runtime::Step();
    ads_->SetShowable(false);
    EXPECT_FALSE(clock->ShowAdNow());
    EXPECT_EQ(ads_->LoadCount(), 3);
    ads_->SetShowable(true);
    // The outcome is fixed when a load starts, so this touches only the fourth load, the one that
    // the next closing sets off.
    ads_->SetLoadSucceeds(false);
    Runtime::Step();
    EXPECT_TRUE(clock->ShowAdNow()) << "the load started before the failure was set succeeded";
    ads_->Close();
    Runtime::Step();
    Runtime::Step();
    EXPECT_FALSE(clock->ShowAdNow());
    EXPECT_EQ(ads_->LoadCount(), 4) << "no ad, no further load";
}

}  // namespace
}  // namespace hamroll
