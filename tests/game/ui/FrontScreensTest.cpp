// The screens before a run, on the real assets: loading screen, logo intro, title, the cutscene
// stand-in and the main menu with its top bar, tabs and first-steps tutorial, driven by mouse,
// touch, keyboard and gamepad. With HAMROLL_SHOTS set to a folder, each screen is also written
// there as a PNG (540 x 960).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/FontCache.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/GameStartup.h"
#include "game/core/SceneChanger.h"
#include "game/cutscene/IntroScreens.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/PopupManager.h"
#include "game/ui/TitleScreen.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIEndingButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessagePopup.h"
#include "tests/game/ui/MenuScreenTest.h"
#include "tests/support/InputSteps.h"
#include "tests/support/ShotWindow.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

using Flow = SceneChanger::SceneFlow;
using MapFlag = SaveDataParameter::MapFlag;

// Plays the screens before a run through simulated input and stepped time, then reads the outcome
// back from the singletons. A test either loads the first scene itself, stops at the title with
// ToTitle, or goes on to the main menu with ToMenu, which calls ToTitle and Returning on the way.
// The waits add up along one timeline, so changing one of them moves what the later input and
// checks meet. The save decides where the title leads and which guide the menu opens, so it has to
// be set before the step that reads it.
class FrontScreensTest : public MenuScreenTest {
protected:
    static std::string ActiveScene() { return SceneManager::ActiveScene()->name(); }
    static SceneChanger* Changer() { return SceneChanger::Instance(); }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    static MenuUIManager* Menu() { return UIManager::Instance()->MainUI(); }
    static UIMenuTutorial* Tutorial() { return Menu()->MenuTutorial(); }

    static Vector2 CentreOf(const Component& root, const std::string& path) { return ScreenCentreOf(root, path); }
    static void Click(Vector2 at) { ClickAt(at); }
    static void Tap(Vector2 at) { TapAt(at); }
    static void Key(KeyCode key) { PressKey(key); }
    static void Pad(int button) { PressPad(button); }
    // Reads one dialogue line through with `press`: presses until the line is written out,
    // then once more to go on.
    static void ReadLine(UIDialoguePanel& dialogue, const std::function<void()>& press) {
        // At most four presses, so a panel that never gets ready fails the assert below instead of
        // hanging the test. A line that is already waiting gets none here, just the final press.
        for (int i = 0; i < 4 && !dialogue.IsWaitingNext(); ++i) press();
        // A failed ASSERT leaves this helper only; the calling test runs on with the line still
        // unread.
        ASSERT_TRUE(dialogue.IsWaitingNext());
        press();
    }

    // Start-up from the loading screen to the title (the intro left to run out).
    void ToTitle() {
        // std::nullopt means no stage was chosen, which gives the route through the loading
        // screen.
        SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
        Seconds(1.2f);
        ASSERT_EQ(ActiveScene(), "LogoScene");
        Seconds(3.5f);
        ASSERT_EQ(Changer()->CurrentScene(), Flow::Title);
        // Carries the title past the first half second, in which it ignores touches, so the
        // caller's next press counts.
        Seconds(0.7f);
    }
    // A player who has cleared the tutorial stage; `progress` is the menu tutorial's.
    static void Returning(int progress) {
        // With this clear stored, confirming the title leads to the main menu; without it the
        // title goes to the opening cutscene. Call this after the title is up and before it is
        // confirmed.
        Save()->SetTutorialStageClear(1);
        Save()->SetTutorialGuideProgress(progress);
        Save()->SetCutsceneView(1, true);  // the opening came before the tutorial stage
    }
    // From the title into the main menu with Enter.
    void ToMenu(int progress = 4) {
        // The default progress of 4 is the end of the menu tutorial: no guide opens, so the menu's
        // own controls get the input.
        ToTitle();
        Returning(progress);
        Key(KeyCode::Return);
        // The title's confirm needs up to 1.6 s before the flow changes; the other 3.5 s let the
        // menu come up and the scene change end.
        Seconds(1.6f + 3.5f);
        ASSERT_EQ(Changer()->CurrentScene(), Flow::MainMenu);
        ASSERT_FALSE(Changer()->IsDuringMoveScene());
    }
};

// Searches everything recorded since the last ClearHistory, so a test that uses this clears the
// history first. The name may stand anywhere in the clip's, so it also matches a longer name that
// contains it.
bool MusicPlayed(const std::string& clip) {
    const auto& h = AudioDevice::History();
    return std::any_of(h.begin(), h.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEventKind::Play && e.clip.find(clip) != std::string::npos;
    });
}

TEST_F(FrontScreensTest, ANewPlayerGoesFromLoadingThroughLogoAndTitleIntoTheTutorial) {
    // From here on a recorded BGM_TITLE can only come from this start-up.
    AudioDevice::ClearHistory();
    SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
    Seconds(0.5f);
    EXPECT_EQ(ActiveScene(), LoadingScreen::SceneName);
    auto* loading = GameObject::FindObjectOfType<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsTipShown());
    EXPECT_NE(loading->TipShown(), "");
    Shot("1_loading");
    Seconds(0.7f);
    ASSERT_EQ(ActiveScene(), "LogoScene");
    EXPECT_TRUE(MusicPlayed("BGM_TITLE")) << "the title's music plays under the logo";
    auto* intro = GameObject::FindObjectOfType<IntroController>();
    ASSERT_NE(intro, nullptr);
    Seconds(0.6f);
    Shot("2_logo");

    // One skip only: the first touch jumps to the skip point, a later one changes nothing.
    std::vector<std::string> changes;  // the scene changer's trace lines from here on
    // The sink holds a reference to the local vector, so it must be taken out before the test
    // returns. Use EXPECT, not ASSERT, until then: an early return would leave the log writing
    // into a dead vector. The rfind with position 0 is a prefix test, which takes both
    // MOVESCENECALLED and MOVESCENEASYNC.
    Log::SetSink([&](LogLevel, const std::string& line) {
        if (line.rfind("MOVESCENE", 0) == 0 || line == "TRANSITIONSTART" || line == "TEST0") changes.push_back(line);
    });
    Tap({270, 480});
    // The director keeps running during the frames of the tap, hence the tolerance instead of an
    // exact match.
    EXPECT_NEAR(intro->director()->time, intro->skipTime, 0.05);
    EXPECT_FALSE(intro->IsTouchCheckRunning());
    // Taken after the first skip, so a second jump would show up as a difference larger than the
    // tap's own frames.
    const double after = intro->director()->time;
    Tap({270, 480});
    EXPECT_NEAR(intro->director()->time, after, 0.05);
    Seconds(1.0f);
    EXPECT_EQ(Changer()->CurrentScene(), Flow::Title);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_EQ(changes, (std::vector<std::string>{"MOVESCENECALLED", "MOVESCENEASYNC"})) << "to the title once, unfaded";
    // Emptied so that the next comparison holds the change from title to cutscene alone. That one
    // is faded and adds TRANSITIONSTART and TEST0 to the two lines seen here.
    changes.clear();
    TitleScreen* title = UIManager::Instance()->Title();
    EXPECT_TRUE(title->gameObject().activeInHierarchy());

    // Touches in the first half second are ignored; the first one after it is taken, once.
    Click({270, 480});
    EXPECT_FALSE(title->isNext());
    Seconds(0.5f);
    Shot("3_title");
    Tap({270, 480});
    EXPECT_TRUE(title->isNext());
    EXPECT_EQ(title->touchTrigger(), "confirm");
    Seconds(1.6f);
    EXPECT_EQ(Changer()->CurrentScene(), Flow::Cutscene);
    // The flow has already switched to the cutscene; this second lets the remaining trace lines
    // arrive before the sink is removed.
    Seconds(1.0f);
    Log::SetSink(nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"MOVESCENECALLED", "MOVESCENEASYNC", "TRANSITIONSTART", "TEST0"}));
    GameData* data = GameData::Instance();
    // The choices for the run are in place while the cutscene is still coming up: cutscene 1, then
    // world 1, stage 1 as the tutorial. They have to outlast the cutscene, as the stage that
    // follows is still checked for IsTutorial at the end.
    EXPECT_EQ(data->CurrentCutsceneIndex, 1);
    EXPECT_EQ(data->CurrentWorld, WorldType::World1);
    EXPECT_EQ(data->CurrentStage, StageType::Stage1);
    EXPECT_TRUE(data->IsTutorial);
    EXPECT_TRUE(data->IsCutsceneSkippable);
    EXPECT_TRUE(data->IsGoToNextLevelAfterCutscene);
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "MovieScene");
    Shot("4_opening");
    Pad(SDL_CONTROLLER_BUTTON_B);  // the back button skips the opening
    Seconds(3.0f);
    EXPECT_EQ(ActiveScene(), GameScene::SceneName);
    // A skipped opening counts as seen too. This is the same flag that Returning sets by hand.
    EXPECT_TRUE(Save()->GetCutsceneView(1));
    ASSERT_NE(GameCtrl::Current(), nullptr);
    EXPECT_TRUE(GameData::Instance()->IsTutorial);
}

// A run started in a stage never starts the title's music; the title wakes with it when the
// game first comes back to the title.
TEST_F(FrontScreensTest, AStageStartLeavesTheTitleAsleepUntilItIsShown) {
    // Both checks for BGM_TITLE read the history from this point: it must be missing while the
    // stage runs and present once the title has been shown.
    AudioDevice::ClearHistory();
    const GameScene::StartChoice act1{1, 1};
    // The same choice goes to RegisterScenes and to FirstScene, so the scenes are set up for the
    // act that is then loaded.
    GameScene::RegisterScenes(act1);
    SceneManager::LoadScene(GameScene::FirstScene(act1));
    // Stops at the first frame that has a GameCtrl and gives up after 600 frames, which the assert
    // below then reports.
    for (int i = 0; i < 10 * 60 && !GameCtrl::Current(); ++i) Runtime::Step();
    ASSERT_NE(GameCtrl::Current(), nullptr);
    Seconds(1);
    EXPECT_TRUE(MusicPlayed("BGM_1"));
    EXPECT_FALSE(MusicPlayed("BGM_TITLE"));
    Changer()->MoveScene(Flow::Title);
    Seconds(3);
    ASSERT_EQ(Changer()->CurrentScene(), Flow::Title);
    EXPECT_TRUE(UIManager::Instance()->Title()->gameObject().activeInHierarchy());
    EXPECT_TRUE(MusicPlayed("BGM_TITLE"));
}

TEST_F(FrontScreensTest, AReturningPlayerReachesTheMenuWhoseTabsAnswerMouseTouchAndKeys) {
    // ToMenu is not used here because the marker on the ranking tab has to be in the save before
    // the menu opens, and because this test confirms the title with the pad.
    ToTitle();
    Returning(4);
    Save()->SetNewMenu(static_cast<int>(MenuFlow::Ranking), true);
    Pad(SDL_CONTROLLER_BUTTON_A);
    Seconds(5.1f);
    ASSERT_EQ(Changer()->CurrentScene(), Flow::MainMenu);
    MenuUIManager* menu = Menu();
    EXPECT_TRUE(menu->gameObject().activeInHierarchy());
    EXPECT_FALSE(UIManager::Instance()->Title()->gameObject().activeInHierarchy());
    EXPECT_TRUE(menu->StageSelect()->gameObject().activeSelf()) << "the menu opens on the world tab";
    EXPECT_EQ(menu->Background()->current(), UIMenuBackground::BackgroundType::MapSelectNormal);
    EXPECT_FALSE(Tutorial()->IsActive());
    UIMenuButtons* tabs = menu->BottomMenu();
    EXPECT_TRUE(tabs->Element(MenuFlow::Ranking)->IsNewShown());
    EXPECT_EQ(tabs->Element(MenuFlow::StageSelect)->Label(), StringLoader::GetString("UI_MENU_12"));
    Shot("5_menu_worlds");

    // Input 0 clicks with the mouse and 1 taps by touch. The member function pointer lets each row
    // name the getter of the panel its tab should open.
    struct Case { const char* tab; int input; MenuFlow flow; UIMenuPanel* (MenuUIManager::*panel)() const; UIMenuBackground::BackgroundType bg; };
    const Case cases[] = {
        {"Frame/BottomMenu/Ranking", 0, MenuFlow::Ranking, &MenuUIManager::Score, UIMenuBackground::BackgroundType::Ranking},
        {"Frame/BottomMenu/CharaSelect", 1, MenuFlow::CharaSelect, &MenuUIManager::Hamster, UIMenuBackground::BackgroundType::CharacterSelect},
        {"Frame/BottomMenu/NewCharacter", 0, MenuFlow::NewCharacter, &MenuUIManager::NewChara, UIMenuBackground::BackgroundType::Petshop},
    };
    for (const Case& c : cases) {
        // Found from the tab's place on screen, so the press goes through the real hit test and
        // not straight to the tab's handler.
        Vector2 at = CentreOf(*menu, c.tab);
        if (c.input == 0) Click(at);
        else Tap(at);
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(tabs->menuIndex(), static_cast<int>(c.flow));
        EXPECT_TRUE((menu->*c.panel)()->gameObject().activeSelf());
        EXPECT_FALSE(menu->StageSelect()->gameObject().activeSelf());
        EXPECT_EQ(menu->Background()->current(), c.bg);
        Seconds(0.3f);
        Shot(std::string("6_menu_") + MenuFlowName(c.flow));
    }
    EXPECT_FALSE(tabs->Element(MenuFlow::Ranking)->IsNewShown()) << "opening the tab clears its marker";
    // The marker has to go from the save as well, or it would be back on the next visit.
    EXPECT_FALSE(Save()->GetNewMenu(static_cast<int>(MenuFlow::Ranking)));

    // A tab change while a popup is open is ignored.
    UIManager::Instance()->Popup()->ShowDefaultPopup("x", "OK");
    Runtime::Step();
    tabs->ControlChange(MenuFlow::StageSelect);
    // The loop above ended on NewCharacter, so that index shows the change to StageSelect was
    // refused.
    EXPECT_EQ(tabs->menuIndex(), static_cast<int>(MenuFlow::NewCharacter));
    // With a popup open, Escape closes that popup and does not ask about quitting; the next
    // Escape, with none open, does.
    Key(KeyCode::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(UIManager::Instance()->Popup()->IsPopupOpened());

    // Back with no popup open asks whether to quit.
    Key(KeyCode::Escape);
    UIDefaultPopup* popup = UIManager::Instance()->Popup()->GetComponentInChildren<UIDefaultPopup>(true);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->DetailText(), StringLoader::GetString("S_POPUP_20"));
    Seconds(0.5f);
    Shot("7_menu_quit");
    // Escape on the question means no: the popup closes and the quit request stays unset.
    Key(KeyCode::Escape);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Application::quitRequested());

    // The world tab: Select opens world 1's acts, act 1 and Start begin it.
    tabs->ControlChange(MenuFlow::StageSelect);
    Click(CentreOf(*menu, "Frame/StageSelect/Select"));
    // Gives the act popup time to open before the next clicks are aimed at its window.
    Seconds(0.5f);
    Click(CentreOf(*menu, "Frame/Popups/ActSelect/Window/Act1"));
    Click(CentreOf(*menu, "Frame/Popups/ActSelect/Window/Start"));
    Seconds(3.0f);
    EXPECT_EQ(ActiveScene(), GameScene::SceneName);
    EXPECT_EQ(GameData::Instance()->CurrentStage, StageType::Stage1);
    // The new player reaches this same stage 1 with IsTutorial set; starting it from the menu must
    // leave it unset.
    EXPECT_FALSE(GameData::Instance()->IsTutorial);
}

// The pad's d-pad walks the focus from the mode switch and the world card down to the tabs; A presses the focused one.
TEST_F(FrontScreensTest, ThePadWalksTheMenu) {
    ToMenu();
    UIMenuButtons* tabs = Menu()->BottomMenu();
    struct Step { int button; const char* focused; };
    // Each row starts from the focus the row before it left, so the order matters: three steps
    // down to Select, a fourth into the tab row, then left to the neighbouring tab.
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Normal"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "WorldCard"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Select"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "NewCharacter"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "CharaSelect"},
    };
    for (const Step& step : steps) {
        Pad(step.button);
        // An ASSERT, since the next line dereferences the focused object.
        ASSERT_NE(EventSystem::focused(), nullptr);
        EXPECT_EQ(EventSystem::focused()->gameObject().name(), step.focused);
    }
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(tabs->menuIndex(), static_cast<int>(MenuFlow::CharaSelect));
    EXPECT_TRUE(Menu()->Hamster()->gameObject().activeSelf());
}

TEST_F(FrontScreensTest, TheTopBarShowsCoinsSeedsAndTheSeedTimer) {
    ToMenu();
    UITopMenu* top = Menu()->TopMenu();
    // Overwrite replaces the amount, so the expected texts do not depend on what the save began
    // with.
    Save()->SetCoin(1234, SaveData::Operation::Overwrite);
    Save()->SetSeed(20, SaveData::Operation::Overwrite);
    top->Refresh();
    Seconds(0.6f);
    EXPECT_EQ(top->CoinText(), "1234");
    EXPECT_EQ(top->SeedText(), "20");
    EXPECT_EQ(top->TimerText(), "MAX");
    // No Refresh follows this time: the bar has to pick up the new seed count and time by itself
    // within the 0.6 s.
    Save()->SetSeed(19, SaveData::Operation::Overwrite);
    Save()->SetSeedTime(95, SaveData::Operation::Overwrite);
    Seconds(0.6f);
    EXPECT_EQ(top->SeedText(), "19");
    // 95 s is one minute and 35 s. The time shows at 19 seeds, while at 20 the bar reads MAX.
    EXPECT_EQ(top->TimerText(), "01:35");
}

// Which guide the menu shows on entry, from the tutorial progress and the stages cleared.
TEST_F(FrontScreensTest, TheMenuTutorialGuideFollowsProgressAndClears) {
    ToMenu();
    struct Case { int progress; std::vector<MapFlag> cleared; int guide; int stored; };
    // The guide is what CheckTutorial returns, -1 for none, and stored is the progress afterwards.
    // Progress 2 with act 1 cleared opens nothing and stays 2; with act 2 cleared as well it opens
    // guide 5 and moves to 3. A clear in stage 2 at progress 0 shows no guide and jumps straight
    // to 4, the end.
    const Case cases[] = {
        {0, {}, 0, 1},
        {1, {MapFlag::STAGE1ACT1}, 2, 2},
        {2, {MapFlag::STAGE1ACT1}, -1, 2},
        {2, {MapFlag::STAGE1ACT1, MapFlag::STAGE1ACT2}, 5, 3},
        {3, {MapFlag::STAGE1ACT1, MapFlag::STAGE1ACT2, MapFlag::STAGE1BOSS}, 6, 4},
        {0, {MapFlag::STAGE2ACT1}, -1, 4},
        {4, {}, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The cases share one save, so the clears of the case before have to go first.
        std::fill(Save()->data.MapFlagData.begin(), Save()->data.MapFlagData.end(), 0);
        for (MapFlag f : c.cleared) Save()->SetMapClear(f, 1);
        Save()->SetTutorialGuideProgress(c.progress);
        EXPECT_EQ(Menu()->CheckTutorial(), c.guide);
        EXPECT_EQ(Save()->GetTutorialGuideProgress(), c.stored);
        // Reading the save back replaces what is in memory, so progress that was changed but not
        // written would fail here.
        Save()->Load();
        EXPECT_EQ(Save()->GetTutorialGuideProgress(), c.stored) << "written at once";
        // Closes the guide this case may have opened, so the next one starts with none running.
        Tutorial()->HideTutorial();
    }
}

// A world's boss beaten for the first time: its name and the cheer first, the guide check after.
TEST_F(FrontScreensTest, AFirstBossClearIsCheeredBeforeTheTutorialCheck) {
    ToMenu();
    // Set by hand to stand for the return from a first boss win, without playing the stage.
    GameData::Instance()->IsNewPopupAfterBoss = true;
    GameData::Instance()->CurrentWorld = WorldType::World1;
    // At progress 0 the guide check has something to open, so its being held back can be seen.
    Save()->SetTutorialGuideProgress(0);
    // Runs the menu's entry steps again, now with the boss flag set.
    Menu()->StartInitialize();
    Runtime::Step();
    UIDefaultPopup* popup = UIManager::Instance()->Popup()->GetComponentInChildren<UIDefaultPopup>(true);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->DetailText(), "'" + StringLoader::GetString("S_WORLD_NAME_1") + "'\n" + StringLoader::GetString("S_POPUP_19"));
    // The flag is used up as the cheer is shown, so another entry would not repeat it.
    EXPECT_FALSE(GameData::Instance()->IsNewPopupAfterBoss);
    EXPECT_FALSE(Tutorial()->IsActive());
    // Confirming the cheer starts the guide check: guide 0 opens and the progress goes from 0 to
    // 1.
    popup->ConfirmButtonAction();
    EXPECT_TRUE(Tutorial()->IsActive());
    EXPECT_EQ(Save()->GetTutorialGuideProgress(), 1);
}

TEST_F(FrontScreensTest, ClearingActThreeOfWorldOneRaisesTheReviewFlagOnce) {
    ToMenu();
    EXPECT_FALSE(Menu()->CheckReviewRequest());
    Save()->SetMapClear(MapFlag::STAGE1ACT3, 1);
    // The check changes what it reads: the call that returns true also stores the flag, so the
    // next returns false although the act is still cleared. An extra call before this one would
    // use up the true.
    EXPECT_TRUE(Menu()->CheckReviewRequest());
    EXPECT_FALSE(Menu()->CheckReviewRequest());
    Save()->Load();
    EXPECT_TRUE(Save()->GetReviewPopup());
}

// A first visit: the guide's lines, then the mask screens lead to the world card and Start.
TEST_F(FrontScreensTest, TheFirstMenuVisitLeadsByTheHandIntoActOne) {
    // Progress 0 opens guide 0 on entry. Guides and masks then take turns: guide 0, mask 0, guide
    // 1, mask 1, mask 2, and the tutorial ends.
    ToMenu(0);
    UIMenuTutorial* t = Tutorial();
    ASSERT_TRUE(t->IsActive());
    EXPECT_EQ(t->runningGuide(), 0);
    UIDialoguePanel* dialogue = t->Dialogue();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue, UIManager::Instance()->Global()->Dialogue()) << "the global layer's one panel";
    EXPECT_EQ(dialogue->NewText(), StringLoader::GetString("S_MENU_TUTORIAL_0_1"));
    EXPECT_TRUE(UIManager::Instance()->IsMenuTutorialActive());
    Shot("8_tutorial_line");
    // The lines are read by touch, key and mouse in turn, so each way of going on is covered.
    ReadLine(*dialogue, [] { Tap({270, 700}); });
    EXPECT_EQ(dialogue->NewText(), StringLoader::GetString("S_MENU_TUTORIAL_0_2"));
    ReadLine(*dialogue, [] { Key(KeyCode::Return); });
    Runtime::Step();
    // No guide is running now, yet the tutorial is still active, because mask 0 has taken over.
    EXPECT_EQ(t->runningGuide(), -1);
    EXPECT_EQ(t->shownMask(), 0);
    Seconds(0.3f);
    Shot("9_tutorial_mask");
    Click(CentreOf(*t, "Masks/Mask0/Target"));  // the world card
    // Pressing the mask's target starts guide 1, whose two lines lead on to mask 1.
    EXPECT_EQ(t->runningGuide(), 1);
    ReadLine(*dialogue, [] { Click({270, 700}); });
    ReadLine(*dialogue, [] { Click({270, 700}); });
    Runtime::Step();
    EXPECT_EQ(t->shownMask(), 1);
    Pad(SDL_CONTROLLER_BUTTON_A);  // the mask's target has the focus
    EXPECT_EQ(t->shownMask(), 2);
    // The press on mask 1 chose act 1; Enter on mask 2 then starts it and closes the tutorial.
    EXPECT_EQ(Menu()->StageSelect()->selectedAct(), 1);
    Key(KeyCode::Return);
    EXPECT_FALSE(t->IsActive());
    Seconds(3.0f);
    EXPECT_EQ(ActiveScene(), GameScene::SceneName);
}

TEST_F(FrontScreensTest, TheEndingButtonRunsOnlyUnlockedOnTheTopPopupOutsideASceneChange) {
    ToMenu();
    PopupManager* popups = UIManager::Instance()->Popup();
    // The ending button is hung under this popup, so whether it may run depends on this popup
    // being the top one.
    auto* actPopup = popups->GetComponentInChildren<UIMessagePopup>(true);
    ASSERT_NE(actPopup, nullptr);
    GameObject* object = GameObject::Create("Ending", &actPopup->transform());
    object->BeginConstruction();
    object->AddComponent<RectTransform>();
    // The named parts are made before the button is added, so they are there when it looks for
    // them.
    for (const char* part : {"Name", "Thumbnail", "Selected"}) GameObject::Create(part, &object->transform())->AddComponent<Text>();
    GameObject* lock = GameObject::Create("Lock", &object->transform());
    lock->AddComponent<CanvasGroup>();
    GameObject::Create("Text", &lock->transform())->AddComponent<Text>();
    auto* ending = object->AddComponent<UIEndingButton>();
    object->EndConstruction();
    // Counts the runs of the callback. Each refusal below has just one condition against it, which
    // is lifted before the next is tried, so a count still at 0 points to that condition.
    int clicks = 0;
    ending->SetButtonInfo([&] { ++clicks; });
    actPopup->Show();
    Runtime::Step();
    // The test never writes this text, so it comes from the button itself.
    EXPECT_EQ(object->transform().Find("Thumbnail")->gameObject().GetComponent<Text>()->text(), "EX");
    ending->SetLock(true);
    ending->ActStart();
    EXPECT_EQ(clicks, 0) << "locked";
    ending->SetLock(false);
    popups->ShowDefaultPopup("over it", "OK");
    ending->ActStart();
    EXPECT_EQ(clicks, 0) << "not the top popup";
    // Takes the covering popup away, so that only the scene change stands in the way next.
    popups->HidePopup();
    Runtime::Step();
    // Sets the flag alone; no scene is really changing.
    Changer()->SetDuringMoveScene(true);
    ending->ActStart();
    EXPECT_EQ(clicks, 0) << "during a scene change";
    Changer()->SetDuringMoveScene(false);
    ending->ActStart();
    EXPECT_EQ(clicks, 1);
}

// The same screens in Korean, for the shots and the texts of a second language.
class FrontScreensKoreanTest : public FrontScreensTest {
protected:
    // The language is all that differs from the base fixture, whose helpers work unchanged.
    std::string Lang() const override { return "ko"; }
};

TEST_F(FrontScreensKoreanTest, TheTitleAndMenuSpeakTheDeviceLanguage) {
    // The steps of ToTitle are written out here because the loading screen and the logo are
    // photographed on the way.
    SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
    Seconds(0.5f);
    Shot("1_loading");
    auto* loading = GameObject::FindObjectOfType<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    // The text checks below compare with StringLoader's own strings and would pass in any
    // language; this line is what ties them to Korean.
    EXPECT_EQ(StringLoader::Language(), StringLoader::LanguageSetting::Korean);
    Seconds(1.3f);
    Shot("2_logo");
    Seconds(3.9f);
    Shot("3_title");
    Transform* prompt = UIManager::Instance()->Title()->transform().Find("Frame/Touch/Prompt/Text");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->gameObject().GetComponent<Text>()->text(), StringLoader::GetString("S_UI_TOUCH_TO_START"));
    // Progress 0, so the menu opens with the first guide and the shots show its lines and mask.
    Returning(0);
    Tap({270, 480});
    Seconds(5.1f);
    ASSERT_EQ(Changer()->CurrentScene(), Flow::MainMenu);
    Shot("5_menu_tutorial");
    Tap({270, 700});
    Tap({270, 700});
    Seconds(0.3f);
    Shot("6_menu_mask");
    EXPECT_EQ(Menu()->BottomMenu()->Element(MenuFlow::Ranking)->Label(), StringLoader::GetString("UI_MENU_13"));
}

}  // namespace
}  // namespace hamroll::test
