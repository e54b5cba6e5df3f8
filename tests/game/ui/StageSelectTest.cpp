// The world tab and the popups that configure a run, on the real menu: unlocks from the map
// flags, stars and best times on the act buttons, the item picker, the adventure seed cost and
// the cutscene before a world's first act. With HAMROLL_SHOTS set to a folder, the screens are
// written there as PNGs (540 x 960).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIEndingButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStageSelect.h"
#include "tests/game/ui/MenuScreenTest.h"
#include "tests/support/InputSteps.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

using Flow = SceneChanger::SceneFlow;
using MapFlag = SaveDataParameter::MapFlag;

// A copy of the assets folder `from` made of links to its entries, with the folder `leftOut`
// (relative to it) missing: the real assets as if that stage had no maps yet.
void LinkAssetsWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::filesystem::path& leftOut) {
    // Works one path component at a time. With "Maps/World2/Stage1" left out, the root's other
    // entries become links, Maps and World2 become real folders that are filled by recursion, and
    // Stage1 is never made. The call also accepts a target folder that already exists, such as the
    // temporary one the caller passes.
    std::filesystem::create_directories(to);
    const std::filesystem::path first = *leftOut.begin();
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::filesystem::path name = entry.path().filename();
        if (name != first) {
            // The link stores the path as given and resolves it from the link's own folder, so
            // `from` has to be absolute.
            std::filesystem::create_symlink(entry.path(), to / name);
            continue;
        }
        // At the last component the relative path is ".", which ends the recursion without
        // creating the folder. Before that it is the remainder, for example "World2/Stage1" once
        // Maps is matched.
        const std::filesystem::path rest = leftOut.lexically_relative(first);
        if (rest != ".") LinkAssetsWithout(entry.path(), to / name, rest);
    }
}

// Tests drive the menu by element path and then read the panel, the popups and the save. The
// accessors look their object up on each call, so call them after ToMenu and do not expect them to
// work on a bare SaveData.
class StageSelectTest : public MenuScreenTest {
protected:
    void Shot(const std::string& name) { MenuScreenTest::Shot("stages_" + name); }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    static SceneChanger* Changer() { return SceneChanger::Instance(); }
    static MenuUIManager* Menu() { return UIManager::Instance()->MainUI(); }
    static UIStageSelectPanel* Panel() { return Menu()->StageSelect()->GetComponent<UIStageSelectPanel>(); }
    static UIActSelectPopup* Acts() { return Panel()->ActSelect(); }
    static UIAdventureModePopup* Adventure() { return Panel()->Adventure(); }
    static UIDefaultPopup* Message() { return UIManager::Instance()->Popup()->GetComponentInChildren<UIDefaultPopup>(true); }
    // The path starts at the menu's root. ClickAt already runs a frame for the press and one for
    // the release; the extra frame lets whatever the release set off take effect before the test
    // reads it.
    static void Press(const std::string& path) {
        ClickAt(ScreenCentreOf(*Menu(), path));
        Runtime::Step();
    }

    // A returning player (tutorial stage and its opening seen) in the main menu, with `prepare`
    // shaping the save first.
    void ToMenu(const std::function<void(SaveData&)>& prepare = {}) {
        // A failed ASSERT in this helper, as in OpenActs, returns from the helper and not from the
        // test that called it.
        ToMainMenu(prepare);
        ASSERT_NE(Panel(), nullptr);
    }
    // Worlds count from 1 and cards from 0, so world 2 selects element 1. The wait gives the popup
    // time to open before a test aims at elements inside it. The world has to be unlocked, since a
    // locked one ignores the select button.
    void OpenActs(int world) {
        Panel()->SelectElement(world - 1);
        Press("Frame/StageSelect/Select");
        Seconds(0.4f);
        ASSERT_TRUE(Acts()->IsShow());
        ASSERT_EQ(Acts()->World(), world);
    }
};

TEST_F(StageSelectTest, UnlockRulesFollowTheBossClears) {
    SaveData save;
    // A stage of 0 asks about the world itself, in normal or adventure mode; for acts 1 to 4,
    // where 4 is the boss, the adventure value is not used.
    struct Case { const char* what; int world, stage; bool adventure, open; };
    auto check = [&](const char* when, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(when) + ": " + c.what);
            if (c.stage == 0) EXPECT_EQ(stage_select::WorldOpen(save, c.world, c.adventure), c.open);
            else EXPECT_EQ(stage_select::ActOpen(save, c.world, c.stage), c.open);
        }
    };
    check("fresh", {{"world 1", 1, 0, false, true}, {"world 2", 2, 0, false, false}, {"world 1 adventure", 1, 0, true, false},
                    {"act 1", 1, 1, false, true}, {"act 2", 1, 2, false, false}, {"boss", 1, 4, false, false}});
    EXPECT_FALSE(stage_select::EndingOpen(save));
    // This save skips acts 2 and 3 on purpose, to show what each lock looks at. Act 2 opens from
    // act 1, while act 3 stays shut because act 2 has no stars, and the boss stays shut although
    // its own flag is set. World 2 needs world 1's boss, but world 2's adventure needs world 2's
    // own.
    save.SetMapClear(MapFlag::STAGE1ACT1, 2);
    save.SetMapClear(MapFlag::STAGE1BOSS, 1);
    check("world 1 boss with one star", {{"world 2", 2, 0, false, true}, {"world 3", 3, 0, false, false},
                                         {"world 1 adventure", 1, 0, true, true}, {"world 2 adventure", 2, 0, true, false},
                                         {"act 2", 1, 2, false, true}, {"act 3", 1, 3, false, false}, {"boss", 1, 4, false, false}});
    // Worlds 2 to 9 are still without a clear here, so the ending depends on the last boss and not
    // on the worlds between.
    save.SetMapClear(MapFlag::STAGE10BOSS, 1);
    EXPECT_TRUE(stage_select::EndingOpen(save));

    // 5999 seconds is the value shown as no time; 83 is one minute and 23 seconds.
    EXPECT_EQ(stage_select::BestTimeText(5999), "-");
    EXPECT_EQ(stage_select::BestTimeText(83), "01:23");
    // The expected scores fit 1000 a level plus 3 for each second under 5999: 7000 + 3 x 5399 =
    // 23197, and at 5999 seconds the time part is 0, leaving 3000.
    EXPECT_EQ(stage_select::AdventureRankScore(7, 600), 23197);
    EXPECT_EQ(stage_select::AdventureRankScore(3, 5999), 3000);
    EXPECT_TRUE(stage_select::StageHasMaps(1, StageType::Stage1));
    EXPECT_FALSE(stage_select::StageHasMaps(2, StageType::Bonus));  // only world 5 has a bonus arena
}

// World cards and act buttons show locks with their reason, stars, best times and progress.
TEST_F(StageSelectTest, TheWorldTabShowsLocksStarsAndBestTimes) {
    // Act 2 gets stars but no time, so its row below has to show "-" next to its stars.
    ToMenu([](SaveData& s) {
        s.SetMapClear(MapFlag::STAGE1ACT1, 3);
        s.SetMapTime(MapFlag::STAGE1ACT1, 83);
        s.SetMapClear(MapFlag::STAGE1ACT2, 2);
    });
    UIStageSelectPanel* panel = Panel();
    ASSERT_EQ(panel->Elements().size(), 10u);
    EXPECT_FALSE(panel->Elements()[0]->IsLock());
    EXPECT_TRUE(panel->Elements()[1]->IsLock());
    // Elements count from 0 but the world name strings from 1, so the second card's lock text
    // contains world 1's name.
    EXPECT_NE(panel->Elements()[1]->LockShown().find(StringLoader::GetString("S_WORLD_NAME_1")), std::string::npos)
        << "world 2 names the boss to beat";
    // 3 + 2 stars, out of three for each of the four acts.
    EXPECT_EQ(panel->ProgressShown(), StringLoader::GetString("UI_MENU_21") + " : 5 / 12");
    Shot("1_worlds");

    // A locked world's select button does nothing; the arrows walk the carousel.
    Press("Frame/StageSelect/Right");
    // The selection may rest on a locked world; the lock is enforced by the select button, not by
    // the carousel.
    EXPECT_EQ(panel->currentSelectedIndex, 1);
    EXPECT_TRUE(panel->SelectButton()->IsLock());
    Shot("2_locked_world");
    Press("Frame/StageSelect/Select");
    EXPECT_FALSE(Acts()->IsShow());
    Press("Frame/StageSelect/Left");
    EXPECT_EQ(panel->currentSelectedIndex, 0);

    // A finger swipe to the left settles on the next card, which takes the selection.
    Vector2 at = ScreenCentreOf(*Menu(), "Frame/StageSelect/Carousel");
    Input::SimulateTouch(0, TouchPhase::Began, at);
    Runtime::Step();
    // Eight moves of 25 pixels with a frame after each, so the carousel sees a drag of 200 pixels
    // and not one jump. The touch ends where the last move left it, and the second that follows
    // gives the card time to settle.
    for (int i = 1; i <= 8; ++i) {
        Input::SimulateTouch(0, TouchPhase::Moved, {at.x - 25.0f * static_cast<float>(i), at.y});
        Runtime::Step();
    }
    Input::SimulateTouch(0, TouchPhase::Ended, {at.x - 200.0f, at.y});
    Seconds(1.0f);
    EXPECT_EQ(panel->currentSelectedIndex, 1);
    EXPECT_EQ(panel->selectedWorld, 2);
    EXPECT_EQ(panel->WorldShown(), StringLoader::GetString("S_WORLD_NAME_2"));
    Press("Frame/StageSelect/Left");

    OpenActs(1);
    // The save keeps the card index, so world 1 is stored as 0.
    EXPECT_EQ(Save()->GetLastSelectedWorld(), 0);
    struct Row { int stage; const char* stars; const char* time; const char* score; bool locked; };
    // Act 2 has no time and scores 1000 a star; act 1's time lifts it well above its 3000. Act 3
    // is open because act 2 has stars, and act 4 is locked because act 3 has none.
    const Row rows[] = {{1, "3 / 3", "01:23", "10916pt", false}, {2, "2 / 3", "-", "2000pt", false},
                        {3, "0 / 3", "-", "0pt", false}, {4, "0 / 3", "-", "0pt", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        UIActSelectButton* b = Acts()->Act(r.stage);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->StarsShown(), r.stars);
        EXPECT_EQ(b->BestTimeShown(), r.time);
        EXPECT_EQ(b->ScoreShown(), r.score);
        EXPECT_EQ(b->isLock, r.locked);
    }
    // The reason names the act to clear first, here world 1's act 3.
    EXPECT_EQ(Acts()->Act(4)->LockShown(), "1-3 " + StringLoader::GetString("UI_MENU_05"));
    EXPECT_TRUE(Acts()->Tutorial()->gameObject().activeSelf());
    EXPECT_FALSE(Acts()->Ending()->gameObject().activeSelf());
    Shot("3_acts");

    // A locked act ignores the press; start stays greyed until an entry is chosen.
    Press("Frame/Popups/ActSelect/Window/Act4");
    EXPECT_FALSE(Acts()->isStartEnable);
    Press("Frame/Popups/ActSelect/Window/Start");
    EXPECT_FALSE(Changer()->IsDuringMoveScene());
    // A finger tap in place of Press covers the touch path; the extra frame matches the one Press
    // adds.
    TapAt(ScreenCentreOf(*Menu(), "Frame/Popups/ActSelect/Window/Tutorial"));
    Runtime::Step();
    EXPECT_TRUE(Acts()->isStartEnable);
    EXPECT_TRUE(GameData::Instance()->IsTutorial);
    EXPECT_TRUE(Acts()->Tutorial()->IsSelected());
    PressKey(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(Acts()->IsShow()) << "the back key closes the act popup";
}

// Item choice: counts from the save, a missing item refuses the start, a held one is spent by the run.
TEST_F(StageSelectTest, AnItemIsChosenCheckedAndSpent) {
    // Item 0 is the one in Slot1 and item 1 the one in Slot2. Overwrite sets the count whatever
    // the save held before.
    ToMenu([](SaveData& s) {
        s.SetItemCount(0, 0, SaveData::Operation::Overwrite);
        s.SetItemCount(1, 2, SaveData::Operation::Overwrite);
    });
    OpenActs(1);
    UIItemInventory* items = Acts()->Items();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->ItemNameShown(), "NO ITEM");
    EXPECT_EQ(GameData::Instance()->CurrentItemIndex, -1);
    // An act is chosen first so that start is enabled; the refusal below then comes from the
    // missing item. Choosing an item that is not held is allowed, and the count is checked at the
    // start.
    Press("Frame/Popups/ActSelect/Window/Act1");
    Press("Frame/Popups/ActSelect/Window/Items/Slots/Slot1");  // the master key: none held
    EXPECT_EQ(GameData::Instance()->CurrentItemIndex, 0);
    Press("Frame/Popups/ActSelect/Window/Start");
    EXPECT_TRUE(Message()->IsShow());
    EXPECT_EQ(Message()->DetailText(), StringLoader::GetString("S_POPUP_5"));
    EXPECT_FALSE(Changer()->IsDuringMoveScene());
    PressKey(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_TRUE(Acts()->IsShow()) << "the act popup stays open";

    Press("Frame/Popups/ActSelect/Window/Items/Slots/Slot2");  // the almond: two held
    EXPECT_EQ(GameData::Instance()->CurrentItemIndex, 1);
    EXPECT_EQ(items->ItemNameShown(), StringLoader::GetString("S_ITEM_NAME_1"));
    Shot("4_item");
    // Select takes the item index, so 1 is Slot2. Choosing the current item clears it to -1, and
    // the next call chooses it again for the run.
    items->Select(1);  // the same slot again: no item
    EXPECT_EQ(GameData::Instance()->CurrentItemIndex, -1);
    items->Select(1);
    Press("Frame/Popups/ActSelect/Window/Start");
    EXPECT_FALSE(Message()->IsShow());
    // Leaves time for the scene change, after which the count has gone from 2 to 1.
    Seconds(3.0f);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), GameScene::SceneName);
    EXPECT_EQ(Save()->GetItemCount(1), 1) << "one almond taken into the run";
}

TEST_F(StageSelectTest, AdventureCostsFiveSeeds) {
    // The boss clear opens world 1's adventure, and four seeds are one short of the price.
    ToMenu([](SaveData& s) {
        s.SetMapClear(MapFlag::STAGE1BOSS, 1);
        s.SetAdventureStatus(1, 7);
        s.SetAdventureTime(1, 600);
        s.SetSeed(4, SaveData::Operation::Overwrite);
    });
    Press("Frame/StageSelect/Mode/Adventure");
    EXPECT_EQ(Panel()->currentMode, UIStageSelectPanel::ModeType::Adventure);
    EXPECT_FALSE(Panel()->Elements()[0]->IsLock());
    // World 2 itself is open after world 1's boss, but its adventure waits for its own boss.
    EXPECT_TRUE(Panel()->Elements()[1]->IsLock());
    EXPECT_EQ(Panel()->ProgressShown(), StringLoader::GetString("UI_MENU_21") + " : 7 / 21");
    Shot("5_adventure_worlds");
    Press("Frame/StageSelect/Select");
    Seconds(0.4f);
    ASSERT_TRUE(Adventure()->IsShow());
    // Level 7 in 600 seconds gives 10:00 and the same 23197 as the rule test above.
    EXPECT_EQ(Adventure()->RecordShown(), "7 / 21");
    EXPECT_EQ(Adventure()->TimeShown(), "10:00");
    EXPECT_EQ(Adventure()->RankShown(), "23197");
    // Opening the popup is enough to set the stage; start has not been pressed yet.
    EXPECT_EQ(GameData::Instance()->CurrentStage, StageType::Adventure);
    Shot("6_adventure");
    Press("Frame/Popups/Adventure/Window/Start");
    EXPECT_TRUE(Message()->IsShow());
    EXPECT_EQ(Message()->DetailText(), StringLoader::GetString("S_POPUP_4"));
    EXPECT_EQ(Save()->GetSeed(), 4) << "no seed taken";
    EXPECT_FALSE(Changer()->IsDuringMoveScene());
    PressKey(KeyCode::Escape);
    Seconds(0.3f);
    // Add raises the count from 4 to 5, so the same press now goes through and leaves 0. The
    // achievement counter reads 5, which also shows that the refused press added nothing to it.
    Save()->SetSeed(1, SaveData::Operation::Add);
    Press("Frame/Popups/Adventure/Window/Start");
    EXPECT_EQ(Save()->GetSeed(), 0);
    EXPECT_EQ(Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::SEED), 5);
    Seconds(3.0f);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), GameScene::SceneName);
}

// Act 1 of a world whose opening was not seen goes through the cutscene into the act (once
// seen, straight to the game: the item test starts that way).
TEST_F(StageSelectTest, AnUnseenOpeningPlaysBeforeActOne) {
    ToMenu([](SaveData& s) { s.SetCutsceneView(1, false); });
    OpenActs(1);
    Press("Frame/Popups/ActSelect/Window/Act1");
    Press("Frame/Popups/ActSelect/Window/Start");
    // The changer names its target scene right after the press, while the active scene is checked
    // later, once the change has had time to finish.
    EXPECT_EQ(Changer()->CurrentScene(), Flow::Cutscene);
    EXPECT_EQ(GameData::Instance()->CurrentCutsceneIndex, 1);
    EXPECT_TRUE(GameData::Instance()->IsGoToNextLevelAfterCutscene);
    EXPECT_TRUE(GameData::Instance()->IsCutsceneSkippable);
    Seconds(2.5f);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MovieScene");
}

// The ending plays cutscene 11 with no level after it; a world without maps starts nothing.
TEST_F(StageSelectTest, TheEndingWaitsForTheLastBossAndMaplessWorldsStartNothing) {
    ToMenu([](SaveData& s) {
        // Relies on the order of the enum: the flags before the last boss get one star, which
        // opens world 10 but leaves the ending locked.
        for (int f = 0; f < static_cast<int>(MapFlag::STAGE10BOSS); ++f) s.SetMapClear(static_cast<MapFlag>(f), 1);
    });
    TempDir assets;
    LinkAssetsWithout(AssetsDir(), assets.path(), "Maps/World2/Stage1");
    // The menu was built on the real assets; the swapped root matters when start looks for the
    // act's maps. It is put back right after the check, so world 10 below runs on the full assets.
    Resources::SetRoot(assets.path());
    OpenActs(2);
    Press("Frame/Popups/ActSelect/Window/Act1");
    Press("Frame/Popups/ActSelect/Window/Start");
    EXPECT_TRUE(Message()->IsShow()) << "world 2's act 1 has no maps here";
    EXPECT_FALSE(Changer()->IsDuringMoveScene());
    Resources::SetRoot(AssetsDir());
    PressKey(KeyCode::Escape);
    Seconds(0.3f);
    // Escape closed the message, so the act popup under it still has to be closed before another
    // world is opened.
    Acts()->Back();
    Seconds(0.3f);
    OpenActs(10);
    UIEndingButton* ending = Acts()->Ending();
    ASSERT_TRUE(ending->gameObject().activeSelf());
    EXPECT_TRUE(ending->IsLock());
    // The save changes while the popup is open, so the popup is closed and opened again before the
    // lock is read. The button is the same object both times, which is why the pointer stays in
    // use.
    Save()->SetMapClear(MapFlag::STAGE10BOSS, 1);
    Acts()->Back();
    Seconds(0.3f);
    OpenActs(10);
    EXPECT_FALSE(ending->IsLock());
    Shot("7_world10");
    Press("Frame/Popups/ActSelect/Window/Ending");
    EXPECT_TRUE(Acts()->isCutsceneButton);
    Press("Frame/Popups/ActSelect/Window/Start");
    EXPECT_EQ(Changer()->CurrentScene(), Flow::Cutscene);
    EXPECT_EQ(GameData::Instance()->CurrentCutsceneIndex, 11);
    EXPECT_FALSE(GameData::Instance()->IsGoToNextLevelAfterCutscene);
}

// Changes the language and keeps the helpers. Tests declared for the base fixture do not run again
// under this one.
class StageSelectJapaneseTest : public StageSelectTest {
protected:
    std::string Lang() const override { return "ja"; }
};

TEST_F(StageSelectJapaneseTest, TheActPopupSpeaksTheDeviceLanguage) {
    // One star on act 1 opens act 2, which the pad chooses below.
    ToMenu([](SaveData& s) { s.SetMapClear(MapFlag::STAGE1ACT1, 1); });
    Shot("1_worlds");
    OpenActs(1);
    // Both sides read the same loaded strings, so this checks how the name is put together; the
    // pictures show how the text is drawn.
    EXPECT_EQ(Acts()->Act(4)->NameShown(), StringLoader::GetString("S_WORLD_NAME_1") + " " + StringLoader::GetString("UI_MENU_16"));
    // The pad: the popup's focus starts on act 1; down goes to act 2, A chooses it.
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(EventSystem::focused(), nullptr);
    EXPECT_EQ(EventSystem::focused()->gameObject().name(), "Act2");
    PressPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Acts()->isStartEnable);
    EXPECT_EQ(GameData::Instance()->CurrentStage, StageType::Stage2);
    Shot("3_acts");
}

}  // namespace
}  // namespace hamroll::test
