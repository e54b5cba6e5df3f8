// The ranking tab (score, rank title, level bonus, leaderboard button) and our own leaderboard
// and achievements screen, on the real assets, driven by mouse, touch, keyboard and gamepad.
// With HAMROLL_SHOTS set to a folder, the screens are also written there as PNGs (540 x 960).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScoreCalculatorPanel.h"
#include "game/ui/UIServiceBoardPopup.h"
#include "tests/game/ui/MenuScreenTest.h"
#include "tests/support/InputSteps.h"

namespace hamroll::test {
namespace {

using Op = SaveData::Operation;
using Panel = UIScoreCalculatorPanel;

TEST(RankingRules, RankLevelAndNextBonusFollowTheFiftyThousands) {
    struct Case { int score, rank, level, toNext; const char* shown; };
    const Case cases[] = {
        {0, 0, 0, 50000, "50,000"},       {49999, 0, 0, 1, "1"},          {50000, 1, 1, 50000, "50,000"},
        {123456, 2, 2, 26544, "26,544"},  {499999, 9, 9, 1, "1"},          {600000, 9, 12, 50000, "50,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Panel::RankIndex(c.score), c.rank) << c.score;
        EXPECT_EQ(Panel::Level(c.score), c.level) << c.score;
        EXPECT_EQ(Panel::PointsToNextLevel(c.score), c.toNext) << c.score;
        EXPECT_EQ(Panel::GroupThousands(c.toNext), c.shown) << c.score;
    }
    EXPECT_EQ(Panel::GroupThousands(1234567), "1,234,567");
}

class RankingTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        ToMenu();
    }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    static MenuUIManager* Menu() { return UIManager::Instance()->MainUI(); }
    static UIDefaultPopup* Default() { return UIManager::Instance()->Popup()->defaultPopup(); }
    static Panel* Tab() { return Menu()->ScorePanel(); }
    static UIServiceBoardPopup* Board() { return Menu()->ServiceBoard(); }
    static Vector2 At(const std::string& path) { return ScreenCentreOf(*Menu(), path); }
    static Vector2 InTab(const std::string& path) { return ScreenCentreOf(*Tab(), "Layout/" + path); }
    static void Focus(const Component& root, const std::string& path) {
        EventSystem::SetFocus(root.transform().Find(path)->gameObject().GetComponent<Button>());
    }
    void Picture(const std::string& name) {
        Seconds(0.4f);
        Shot("rank_" + name);
    }

    // Ten stages with three stars in 60 s and a world's adventure at level 5 in 2977 s: 123,456
    // points, written before the menu opens so its entry sees them.
    static void ScoreOf123456(SaveData& save) {
        for (int i = 0; i < 10; ++i) {
            const auto flag = GameData::GetMapFlag(1 + i / 4, 1 + i % 4);
            save.SetMapClear(flag, 3);
            save.SetMapTime(flag, 60);
        }
        save.SetAdventureStatus(4, 5);
        save.SetAdventureTime(4, 2977);
    }
    void ToMenu() { ToMainMenu(ScoreOf123456); }
    void OpenTab() {
        ClickAt(At("Frame/BottomMenu/Ranking"));
        Seconds(0.3f);
        ASSERT_TRUE(Tab()->gameObject().activeInHierarchy());
    }
};

// The menu's entry raises the tab's marker for an open bonus; the bonus pays both open levels
// once, by a click, and a second press (a tap, the pad) pays nothing.
TEST_F(RankingTest, TheTabShowsTheScoreAndPaysEachLevelBonusOnce) {
    EXPECT_TRUE(Menu()->BottomMenu()->Element(MenuFlow::Ranking)->IsNewShown());
    OpenTab();
    Picture("1_tab");
    EXPECT_FALSE(Menu()->BottomMenu()->Element(MenuFlow::Ranking)->IsNewShown());
    EXPECT_EQ(Tab()->RankShown(), StringLoader::GetString("S_RANK_3"));
    EXPECT_EQ(Tab()->TotalShown(), StringLoader::GetString("S_MENU_RANK_2") + " : 123456");
    EXPECT_EQ(Tab()->NextBonusShown(), StringLoader::GetString("S_MENU_RANK_10") + " : 26,544");
    EXPECT_EQ(Tab()->BonusShown(), "400");
    EXPECT_FALSE(Tab()->IsBonusButtonOff());

    const int coins = Save()->GetCoin();
    ClickAt(InTab("Bonus/Button"));
    Picture("2_bonus_paid");
    EXPECT_EQ(Save()->GetCoin(), coins + 400);
    EXPECT_EQ(Save()->GetLevelBonus(), 2);
    ASSERT_TRUE(Default()->IsShow());
    EXPECT_EQ(Default()->DetailText(), StringLoader::GetString("S_POPUP_1"));
    PressKey(KeyCode::Return);
    Seconds(0.3f);
    EXPECT_EQ(Tab()->BonusShown(), "-");
    EXPECT_TRUE(Tab()->IsBonusButtonOff());

    TapAt(InTab("Bonus/Button"));
    Seconds(0.3f);
    // The pad reaches the button from the tab bar.
    Focus(*Menu(), "Frame/BottomMenu/Ranking");
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_NE(EventSystem::focused(), nullptr);
    EXPECT_EQ(EventSystem::focused()->gameObject().name(), "Leaderboard");
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_NE(EventSystem::focused(), nullptr);
    ASSERT_EQ(EventSystem::focused()->gameObject().name(), "Button");
    PressPad(SDL_CONTROLLER_BUTTON_A);
    Seconds(0.3f);
    EXPECT_EQ(Save()->GetCoin(), coins + 400) << "paid once";
    EXPECT_FALSE(Default()->IsShow());
    SaveData onDisk;
    onDisk.Load();
    EXPECT_EQ(onDisk.GetLevelBonus(), 2) << "the payment is saved";
}

// Not signed in, the leaderboard button asks to sign in (keyboard); signed in, it posts the
// score and opens our leaderboard; the pad walks the achievement badges and B closes it.
TEST_F(RankingTest, TheLeaderboardAsksForASignInThenPostsAndShowsTheScore) {
    OpenTab();
    auto* local = dynamic_cast<LocalGameServicesClient*>(&GameServices::Client());
    ASSERT_NE(local, nullptr);
    Focus(*Tab(), "Layout/Leaderboard");
    PressKey(KeyCode::Return);
    Seconds(0.3f);
    ASSERT_TRUE(Default()->IsShow());
    EXPECT_FALSE(Board()->IsShow());
    Picture("3_sign_in");
    PressKey(KeyCode::Return);  // yes
    Seconds(0.3f);
    ASSERT_TRUE(local->IsLocalUserAuthenticated());
    EXPECT_EQ(GameData::Instance()->UserName, "Player");

    Focus(*Tab(), "Layout/Leaderboard");
    PressKey(KeyCode::Space);
    Seconds(0.3f);
    ASSERT_TRUE(Board()->IsShow());
    EXPECT_EQ(local->BestScore(AchievementCheckManager::leaderboard_tumbleton__adventure_level), 123456);
    EXPECT_EQ(Board()->BestShown(), StringLoader::GetString("S_BOARD_2") + " : 123,456");
    EXPECT_EQ(Board()->CountShown(), "0 / 18");
    Picture("4_leaderboard");

    PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);  // from the close button into the badges
    Seconds(0.1f);
    ASSERT_NE(EventSystem::focused(), nullptr);
    const std::string badge = EventSystem::focused()->gameObject().name();
    ASSERT_EQ(badge.rfind("Badge", 0), 0u) << badge;
    const int index = std::stoi(badge.substr(5));
    EXPECT_EQ(Board()->DetailShown(), StringLoader::GetString("S_ACHIEVEMENT_NAME_" + std::to_string(index)) + "\n" +
                                          StringLoader::GetString("S_ACHIEVEMENT_DESC_" + std::to_string(index)));
    PressPad(SDL_CONTROLLER_BUTTON_B);
    Seconds(0.3f);
    EXPECT_FALSE(Board()->IsShow());
}

// The top bar's achievements button opens the same screen (touch) with the unlocked ones lit;
// a badge pressed with the mouse explains itself.
TEST_F(RankingTest, TheAchievementsButtonShowsUnlockedBadgesLit) {
    GameServices::Client().AuthenticateLocalUser(nullptr);
    Seconds(0.1f);
    Save()->SetCoin(1000, Op::Overwrite);  // rich: unlocked by the coin change itself
    Seconds(0.1f);
    TapAt(At("Frame/TopMenu/Achievement"));
    Seconds(0.4f);
    ASSERT_TRUE(Board()->IsShow());
    EXPECT_EQ(Board()->CountShown(), "1 / 18");
    EXPECT_TRUE(Board()->IsBadgeLit(6));
    EXPECT_FALSE(Board()->IsBadgeLit(0));
    ClickAt(ScreenCentreOf(*Board(), "Window/Badges/Badge7"));
    Seconds(0.1f);
    EXPECT_EQ(Board()->DetailShown().find(StringLoader::GetString("S_ACHIEVEMENT_DESC_7")) != std::string::npos, true);
    Picture("5_achievements");
    ClickAt(ScreenCentreOf(*Board(), "Window/Close"));
    Seconds(0.3f);
    EXPECT_FALSE(Board()->IsShow());
}

class RankingKoreanTest : public RankingTest {
protected:
    std::string Lang() const override { return "ko"; }
};

TEST_F(RankingKoreanTest, TheTabAndTheBoardSpeakKorean) {
    OpenTab();
    Picture("1_tab");
    EXPECT_EQ(Tab()->RankShown(), StringLoader::GetString("S_RANK_3"));
    GameServices::Client().AuthenticateLocalUser(nullptr);
    Seconds(0.1f);
    ClickAt(InTab("Leaderboard"));
    Seconds(0.4f);
    ASSERT_TRUE(Board()->IsShow());
    Picture("4_leaderboard");
    EXPECT_EQ(Board()->BestShown(), StringLoader::GetString("S_BOARD_2") + " : 123,456");
}

}  // namespace
}  // namespace hamroll::test
