// The in-game interface on a real run: the status panel's hearts and keys, the pause popup by
// keyboard, pad and mouse (and never during a restart), the game-over popup's one resurrection
// per run with its countdown, and the retry's seed cost.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/Constant.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/player/JoystickInput.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RegenerationCounter.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIGameOverPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPausePopup.h"
#include "game/ui/UIStageClearDance.h"
#include "game/ui/UIStageClearPopup.h"
#include "game/ui/UIStatusPanel.h"
#include "tests/game/core/StageFixture.h"
#include "tests/support/InputSteps.h"

namespace hamroll::test {
namespace {

constexpr int Vitamin = static_cast<int>(Constant::ItemType::Vitamin);

class InGameInterfaceTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MapData map = GroundMap();
        map.Objects.push_back(Object("Key", {8.5f, 2.5f}));
        map.Objects.push_back(Object("Door", {15.5f, 2.5f}, "Door!-1"));
        WriteMap(1, 1, 1, map);
        WriteMap(1, 7, 1, map);
    }
    static UIGameControlPanel* Control() { return GameUIManager::CurrentControl(); }
    static UIDefaultPopup* Default() { return UIManager::Instance()->Popup()->defaultPopup(); }
    // Past the stage banner, when the pause button is up.
    bool Play() {
        if (!Start(1, 1)) return false;
        Seconds(3.5f);
        return Control()->IsPauseButtonVisible();
    }
};

TEST_F(InGameInterfaceTest, StatusPanelShowsHeartsAndKeys) {
    ASSERT_TRUE(Play());
    UIStatusPanel* status = GameUIManager::CurrentStatus();
    const int base = Stat()->OriginHam().m_MaxHP, bonus = Stat()->OriginBall().m_HPUp;
    ASSERT_EQ(static_cast<int>(status->Hearts().size()), bonus < 0 ? base + bonus : base);
    EXPECT_EQ(status->KeyText(), "0/" + std::to_string(Stat()->KeyCapacity()));
    EXPECT_TRUE(status->IsKeyCounterShown());
    EXPECT_EQ(status->StageName(), "1-1");
    EXPECT_EQ(Played("BGM_1"), 1) << "an odd world's stage music starts once with the run";
    EXPECT_EQ(Played("BGM_2"), 0);
    Stat()->GetDamage(1);
    EXPECT_EQ(status->Hearts().back(), bonus > 0 ? GaugeMode::On : GaugeMode::Empty);
    EXPECT_EQ(UIStatusPanel::StageNameFor(3, 4, false), "3-BOSS");
    EXPECT_EQ(UIStatusPanel::StageNameFor(3, 5, false), "3-A");
    EXPECT_EQ(UIStatusPanel::StageNameFor(1, 7, true), "TUTORIAL");
}

// A boss stage names itself as one, and shows no key counter: no key can be held there.
TEST_F(InGameInterfaceTest, BossStageStatusPanel) {
    WriteMap(1, 4, 1, GroundMap());
    ASSERT_TRUE(Start(1, 4));
    UIStatusPanel* status = GameUIManager::CurrentStatus();
    EXPECT_EQ(status->StageName(), "1-BOSS");
    EXPECT_FALSE(status->IsKeyCounterShown());
    EXPECT_FALSE(status->Hearts().empty());
}

TEST_F(InGameInterfaceTest, PauseByKeyPadAndMouseStopsTheGame) {
    ASSERT_TRUE(Play());
    // Escape opens it, and the back key (the pad's B) continues.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(Control()->IsPause());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Ctrl()->IsPause());
    PressPad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Control()->IsPause());
    EXPECT_EQ(Time::timeScale(), 1);
    // The pause button by mouse; a second pause while open is ignored; continue by Enter.
    ClickAt(ScreenCentreOf(*Control(), "Pause"));
    ASSERT_TRUE(Control()->IsPause());
    UIPausePopup* pause = Control()->PausePopup();
    Control()->Pause();
    EXPECT_TRUE(pause->IsTop());
    PressKey(KeyCode::Return);  // the focus starts on continue
    EXPECT_FALSE(Control()->IsPause());
    // Restart from the pause popup is free.
    const int seeds = Save()->GetSeed();
    TapAt(ScreenCentreOf(*Control(), "Pause"));
    ASSERT_TRUE(Control()->IsPause());
    pause->Restart();
    ASSERT_TRUE(Default()->IsShow());
    Default()->ConfirmButtonAction();
    EXPECT_TRUE(Ctrl()->IsQuitOrRestart());
    EXPECT_EQ(Save()->GetSeed(), seeds);
    // While the restart is under way, focus loss and keys open nothing.
    Runtime::BroadcastApplicationPause(true);
    Runtime::BroadcastApplicationPause(false);
    pause->Open();
    EXPECT_FALSE(Control()->IsPause());
}

TEST_F(InGameInterfaceTest, OneResurrectionPerRunWithTheCountdown) {
    ASSERT_TRUE(Play());
    Save()->SetItemCount(Vitamin, 2, SaveData::Operation::Overwrite);
    UIManager::Instance()->GameUI()->KillSwitch();
    UIGameOverPopup* over = Control()->GameOverPopup();
    ASSERT_TRUE(over && over->IsShow());
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(over->CanResurrect());
    Seconds(1);  // the window has opened
    PressKey(KeyCode::Escape);  // the back key neither closes it nor pauses
    EXPECT_TRUE(over->IsShow());
    EXPECT_FALSE(Control()->IsPause());
    ClickAt(ScreenCentreOf(*over, "Window/Buttons/Revive"));
    EXPECT_EQ(Save()->GetItemCount(Vitamin), 1);
    over->Resurrection();  // a second press while it runs does nothing
    EXPECT_EQ(Save()->GetItemCount(Vitamin), 1);
    Seconds(3.2f);
    RegenerationCounter* counter = GameUIManager::CurrentCounter();
    ASSERT_TRUE(counter && counter->IsCounting());
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(3.2f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FALSE(over->IsShow());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Ball()->IsDead());
    EXPECT_FALSE(Ctrl()->IsCanResurrection());
    // A second death in the run: the vitamin left cannot be spent.
    Stat()->GetDamage(99);
    Ball()->Dead();
    ASSERT_TRUE(over->IsShow());
    EXPECT_FALSE(over->CanResurrect());
    over->Resurrection();
    EXPECT_EQ(Save()->GetItemCount(Vitamin), 1);
}

TEST_F(InGameInterfaceTest, RetryAfterGameOverCostsSeedsUnlessThreeStars) {
    ASSERT_TRUE(Play());
    const auto flag = GameData::Instance()->CurrentMapFlag();
    // Each step: stars of the act, seeds held -> restarted, seeds left.
    struct Case { int stars, seeds; bool restarts; int seedsAfter; };
    const Case cases[] = {{0, 2, false, 2}, {0, 5, true, 2}, {3, 0, true, 0}};
    for (const Case& c : cases) {
        Save()->SetMapClear(flag, c.stars);
        Save()->SetSeed(c.seeds, SaveData::Operation::Overwrite);
        UIGameOverPopup* over = Control()->GameOverPopup();
        if (!over->IsShow()) UIManager::Instance()->GameUI()->KillSwitch();
        ASSERT_TRUE(over->IsShow());
        over->Restart();
        ASSERT_TRUE(Default()->IsShow());
        Default()->ConfirmButtonAction();
        EXPECT_EQ(Ctrl()->IsQuitOrRestart(), c.restarts) << c.stars << " stars, " << c.seeds << " seeds";
        EXPECT_EQ(Save()->GetSeed(), c.seedsAfter);
        if (c.restarts) {
            Seconds(3);  // the run starts again
            ASSERT_FALSE(Ctrl()->IsQuitOrRestart());
            Seconds(3);
            continue;
        }
        EXPECT_TRUE(Default()->IsShow());
        EXPECT_EQ(Default()->DetailText(), StringLoader::GetString("S_POPUP_4"));
        EXPECT_TRUE(over->IsShow());
        Default()->Hide();
    }
}

// A clear checks the achievements it can unlock (world 1: its twelve stars and its boss, here
// held with the three stars won now) and reports a stage's first clear to analytics only.
TEST_F(InGameInterfaceTest, AClearUnlocksItsAchievementsAndReportsOnlyTheFirstClear) {
    ASSERT_TRUE(Play());
    auto* services = dynamic_cast<LocalGameServicesClient*>(&GameServices::Client());
    ASSERT_TRUE(services);
    services->AuthenticateLocalUser(nullptr);
    for (int stage = 2; stage <= 4; ++stage) Save()->SetMapClear(GameData::GetMapFlag(1, stage), 3);
    Control()->StageClear();
    ServiceCallbacks::RunPending();
    EXPECT_EQ(services->UnlockedAchievements(),
              (std::set<std::string>{"achievement_welcome_to_undercity", "achievement_pathfinders_first_step"}));
    Control()->ClearPopup()->StageClear();  // the same act won again

    std::ifstream file(Application::persistentDataPath() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    auto event = ParseJson(lines[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["event"], "level_complete");
    EXPECT_EQ((*event)["level_name"], "1-1");
}

// An adventure clear shows the world's adventure score and, only when it grew, the gain.
TEST_F(InGameInterfaceTest, AnAdventureClearShowsTheScoreAndItsGain) {
    ASSERT_TRUE(Start(1, 5));
    Seconds(3.5f);
    UIStageClearPopup* clear = Control()->ClearPopup();
    auto text = [&](const char* path) {
        Transform* t = clear->transform().Find(path);
        return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Text>()->text() : std::string("(hidden)");
    };
    Control()->StageClear();
    const int score = AchievementCheckManager::AdventureScore(Save()->GetAdventureStatus(1), Save()->GetAdventureTime(1));
    ASSERT_GT(score, 0);
    EXPECT_EQ(text("Window/Adventure/Score"), StringLoader::GetString("UI_MENU_17") + " : " + std::to_string(score));
    EXPECT_EQ(text("Window/Adventure/Gain"), "+" + std::to_string(score));
    clear->StageClear();  // the same result again: nothing gained
    EXPECT_EQ(text("Window/Adventure/Score"), StringLoader::GetString("UI_MENU_17") + " : " + std::to_string(score));
    EXPECT_EQ(text("Window/Adventure/Gain"), "(hidden)");
}

// The clear's result animation ends with the hamster dancing, and every hamster of the
// catalogue dances in its own pictures (a hamster added without a dance would borrow another's).
TEST_F(InGameInterfaceTest, AClearEndsWithTheCurrentHamsterDancingItsOwnDance) {
    ASSERT_TRUE(Play());
    Control()->StageClear();
    UIStageClearPopup* clear = Control()->ClearPopup();
    Transform* place = clear->transform().Find("Window/Dance");
    ASSERT_TRUE(place);
    GameObject& body = place->Find("Body")->gameObject();
    auto dancing = [&](const std::string& pose) {
        const std::string sprite = body.GetComponent<Image>()->sprite();
        return body.activeInHierarchy() && sprite.rfind(pose + "_", 0) == 0;
    };
    Seconds(1.5f);
    EXPECT_FALSE(body.activeInHierarchy()) << "danced before the marks and stars were shown";
    Seconds(1.5f);
    EXPECT_TRUE(dancing("Sprites/Hamster/Dance/H01"));
    auto* dance = place->gameObject().GetComponent<UIStageClearDance>();
    const HamsterResourceLibrary* hamsters = GameData::Instance()->HamsterLibrary;
    ASSERT_TRUE(dance && hamsters && hamsters->Count() > 1);
    for (const auto& h : hamsters->Resources) {
        Save()->SetCurrentHamster(h.UniqueIndex);
        dance->PlayAnimation();
        std::string pose = h.StandImage;
        pose.replace(pose.find("/Stand/"), 7, "/Dance/");
        EXPECT_TRUE(dancing(pose)) << h.Label << " dances " << body.GetComponent<Image>()->sprite();
    }
}

// On a phone the in-game interface brings the touch controls, off while a popup is over the run.
TEST_F(InGameInterfaceTest, PhoneControlsBelongToTheRun) {
    Application::SetPlatform(RuntimePlatform::Android);
    ASSERT_TRUE(Play());
    JoystickInput* joystick = UIManager::Instance()->GameUI()->Joystick();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    Control()->Pause();
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    Control()->PausePopup()->Back();
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    UIManager::Instance()->GameUI()->KillSwitch();
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    Application::SetPlatform(RuntimePlatform::Desktop);
}

}  // namespace
}  // namespace hamroll::test
