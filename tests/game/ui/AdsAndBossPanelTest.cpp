// On a real run: the boss panel (gauge segments shown, centred, broken one by one; the
// introduction that freezes the ball and hands over to the gauge), the clear popup's
// double-coin offer through our own ad (paid once; an ad that cannot be shown pays nothing),
// and the free-seeds offer (5 seeds, a ticket and the cooldown; refused when full or unavailable;
// never closed while the ad runs). Driven by mouse, touch, keys and the pad.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/RectTransform.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/WallClock.h"
#include "game/core/Constant.h"
#include "game/data/StringLoader.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIAdRewardPopup.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UILocalAd.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStageClearPopup.h"
#include "tests/game/core/StageFixture.h"
#include "tests/support/InputSteps.h"

namespace hamroll::test {
namespace {

using Op = SaveData::Operation;
constexpr int MainMenu = 0;

class AdsAndBossPanelTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        auto ads = std::make_unique<LocalAdService>();
        ads_ = ads.get();
        AdServices::SetService(std::move(ads));
        WallClock::SetFixed({2024, 3, 5, 12, 0, 0});
        WriteMap(1, 1, 1, GroundMap());
    }
    void TearDown() override {
        StageFixture::TearDown();
        AdServices::SetService(nullptr);
        WallClock::SetSource(nullptr);
    }
    bool Play() {
        if (!Start(1, 1)) return false;
        Seconds(3.5f);
        return true;
    }
    static UIGameControlPanel* Control() { return GameUIManager::CurrentControl(); }
    static UIDefaultPopup* Default() { return UIManager::Instance()->Popup()->defaultPopup(); }
    static UILocalAd* Ad() { return UIManager::Instance()->LocalAd(); }
    static bool ShowsMessage(const char* key) {
        return Default()->IsShow() && Default()->DetailText() == StringLoader::GetString(key);
    }
    LocalAdService* ads_ = nullptr;
};

TEST_F(AdsAndBossPanelTest, BossGaugeSegmentsAndIntroduction) {
    ASSERT_TRUE(Play());
    UIBossBattle* boss = GameUIManager::CurrentBoss();
    ASSERT_TRUE(boss);
    const std::vector<Animator*> segments = boss->Segments();
    ASSERT_EQ(segments.size(), 5u);
    for (int n : {3, 5, 1}) {
        boss->SetGaugeCount(n);
        float sum = 0;
        int shown = 0;
        for (Animator* s : segments)
            if (s->gameObject().activeSelf()) {
                ++shown;
                sum += s->GetComponent<RectTransform>()->anchoredPosition().x;
            }
        EXPECT_EQ(shown, n);
        EXPECT_NEAR(sum, 0, 0.01f) << n << " segments stand centred";
    }
    boss->SetGaugeCount(3);
    boss->ShowGauge(true);
    Runtime::Step();
    boss->PlayDamageAnimation(1);
    boss->PlayDamageAnimation(7);  // no such segment
    Runtime::Step();
    EXPECT_TRUE(segments[1]->IsInState("Damaged"));
    EXPECT_TRUE(segments[0]->IsInState("Idle"));
    Seconds(1);
    EXPECT_TRUE(segments[1]->IsInState("Spent")) << "a broken segment stays broken";
    boss->GaugeFull();
    Runtime::Step();
    EXPECT_TRUE(segments[1]->IsInState("Idle"));
    boss->HideGauge();

    // The name keeps its line break in the introduction and loses it on the gauge.
    boss->Setup("S_POPUP_10", "S_BOSS_DESC_BIGSLIME", "Sprites/Boss/Illust/Boss_BigSlime", {0, 1}, {9, 7});
    const std::string name = StringLoader::GetString("S_POPUP_10");
    ASSERT_NE(name.find('\n'), std::string::npos);
    EXPECT_EQ(boss->BossName().find('\n'), std::string::npos);
    EXPECT_EQ(boss->Cutscene()->NameText(), name);
    EXPECT_EQ(boss->Cutscene()->DetailText(), StringLoader::GetString("S_BOSS_DESC_BIGSLIME"));
    boss->PlayCutscene();
    EXPECT_TRUE(Ball()->isFreeze());
    EXPECT_TRUE(boss->CheckCutscene());
    EXPECT_FALSE(boss->IsGaugeShown());
    Seconds(2.7f);
    EXPECT_TRUE(boss->CheckCutscene()) << "the appear animation is still on";
    Seconds(0.2f);
    EXPECT_FALSE(boss->CheckCutscene()) << "its end calls CheckCutsceneEnd";
    EXPECT_TRUE(boss->IsGaugeShown());
    boss->PlayCutscene();
    Runtime::Step();
    boss->Cutscene()->ForceQuit();
    EXPECT_FALSE(boss->CheckCutscene());
}

TEST_F(AdsAndBossPanelTest, DoubleCoinsPaidOnceThroughTheAd) {
    ASSERT_TRUE(Play());
    Control()->StageClear();
    UIStageClearPopup* clear = Control()->ClearPopup();
    ASSERT_TRUE(clear && clear->IsShow());
    const int paid = clear->CalculatedCoinCount();
    ASSERT_GT(paid, 0) << "a first clear pays for its stars";
    const int coins = Save()->GetCoin();
    Seconds(1);

    // An ad that cannot be shown: a message, nothing paid, the offer stays.
    ads_->SetShowable(false);
    ClickAt(ScreenCentreOf(*clear, "Window/Ad"));
    EXPECT_TRUE(clear->IsAdRunning());
    Seconds(1.6f);
    EXPECT_TRUE(ShowsMessage("S_POPUP_10"));
    EXPECT_TRUE(clear->IsAdButtonAvailable());
    EXPECT_EQ(Save()->GetCoin(), coins);
    Default()->ConfirmButtonAction();
    ads_->SetShowable(true);
    Runtime::Step();  // the new load answers

    // Touch takes the offer; our ad cannot be closed for its first seconds.
    TapAt(ScreenCentreOf(*clear, "Window/Ad"));
    clear->OnAdClick();  // a second press while it runs does nothing
    Seconds(1.6f);
    ASSERT_TRUE(Ad()->IsOpen());
    PressPad(SDL_CONTROLLER_BUTTON_B);
    PressKey(KeyCode::Return);
    EXPECT_TRUE(Ad()->IsOpen());
    Seconds(3);
    PressPad(SDL_CONTROLLER_BUTTON_A);  // the close button has the focus
    EXPECT_FALSE(Ad()->IsOpen());
    Seconds(0.2f);
    EXPECT_EQ(Save()->GetCoin(), coins + paid) << "the star coins once more, once";
    EXPECT_FALSE(clear->IsAdButtonAvailable());
    EXPECT_FALSE(clear->IsAdRunning());
    clear->OnAdClick();
    Seconds(2);
    EXPECT_EQ(Save()->GetCoin(), coins + paid);
    EXPECT_FALSE(Ad()->IsOpen());
}

TEST_F(AdsAndBossPanelTest, FreeSeedsOfferWithinItsLimits) {
    ASSERT_TRUE(Play());
    MenuUIManager* menu = UIManager::Instance()->MainUI();
    Save()->SetSeed(Constant::MaxSeed, Op::Overwrite);
    menu->ShowAdPopup();
    UIAdRewardPopup* offer = menu->AdPopup();
    ASSERT_TRUE(offer && offer->IsShow());
    Seconds(0.5f);
    EXPECT_EQ(offer->AdButtonText(), StringLoader::GetString("UI_MENU_23"));
    // Full of seeds: a message, no ad.
    ClickAt(ScreenCentreOf(*offer, "Window/Watch"));
    EXPECT_TRUE(ShowsMessage("S_POPUP_13"));
    EXPECT_FALSE(offer->IsProcessing());
    Default()->ConfirmButtonAction();
    Runtime::Step();

    // Watched by keys: Enter on the focused button; the back key waits for the ad.
    Save()->SetSeed(12, Op::Overwrite);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(offer->IsProcessing());
    offer->OnClickAdvertisementButton();  // one ad per opening
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(offer->IsShow());
    Seconds(1.6f);
    ASSERT_TRUE(Ad()->IsOpen());
    Seconds(3);
    ClickAt(ScreenCentreOf(*Ad(), "Frame/Close"));
    Seconds(0.2f);
    EXPECT_EQ(Save()->GetSeed(), 17);
    EXPECT_EQ(Save()->GetSeedAdRemain(), Constant::MaxAdTicket - 1);
    EXPECT_GE(Save()->GetAdLeft(MainMenu), Constant::AdTime - 1) << "the cooldown started (and ticks)";
    EXPECT_TRUE(ShowsMessage("S_POPUP_11"));
    EXPECT_FALSE(offer->IsShow());
    Default()->ConfirmButtonAction();
    Runtime::Step();

    // During the cooldown the button shows the time left and does nothing.
    menu->ShowAdPopup();
    Seconds(0.5f);
    EXPECT_EQ(offer->AdButtonText().substr(0, 4), "14:5");
    offer->OnClickAdvertisementButton();
    EXPECT_FALSE(offer->IsProcessing());
    // No ad to show: a message, no ticket used; sold out once the tickets are gone.
    Save()->SetAdLeft(MainMenu, 0, Op::Overwrite);
    ads_->SetShowable(false);
    menu->ShowAdPopup();
    offer->OnClickAdvertisementButton();
    Seconds(1.6f);
    EXPECT_TRUE(ShowsMessage("S_POPUP_10"));
    EXPECT_EQ(Save()->GetSeedAdRemain(), Constant::MaxAdTicket - 1);
    EXPECT_EQ(Save()->GetSeed(), 17);
    Default()->ConfirmButtonAction();
    Save()->SetSeedAdRemain(0, Op::Overwrite);
    menu->ShowAdPopup();
    EXPECT_EQ(offer->AdButtonText(), StringLoader::GetString("S_SHOP_BUTTON_02"));
    offer->OnClickAdvertisementButton();
    EXPECT_FALSE(offer->IsProcessing());
    // Cancel by the pad's B when nothing runs.
    Seconds(0.5f);
    PressPad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(offer->IsShow());
}

}  // namespace
}  // namespace hamroll::test
