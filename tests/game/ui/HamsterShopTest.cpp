// The hamster tab (carousels of owned cards and silhouettes, choosing the run's hamster and
// ball) and the pet shop (the draw with its reveal, the item offers) on the real assets, driven
// by mouse, touch, keyboard and gamepad. With HAMROLL_SHOTS set to a folder, the screens are
// also written there as PNGs (540 x 960).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/stage/GameScene.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIHamsterPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewHamsterPanel.h"
#include "tests/support/InputSteps.h"
#include "tests/support/ShotWindow.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

using Op = SaveData::Operation;

class HamsterShopTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);
        Input::Clear();
        AudioDevice::Open(true);
        Application::SetSystemLanguage(Lang());
        shots_.Open();
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        GameScene::RegisterScenes();
        ToMenu();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        shots_.Close();
        FontCache::Clear();
        Application::SetSystemLanguage("en");
    }
    virtual std::string Lang() const { return "en"; }

    static void Seconds(float s) { Runtime::Steps(static_cast<int>(s * 60 + 0.5f)); }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    static MenuUIManager* Menu() { return UIManager::Instance()->MainUI(); }
    static PopupManager* Popups() { return UIManager::Instance()->Popup(); }
    static UIDefaultPopup* Default() { return Popups()->defaultPopup(); }
    static Vector2 At(const std::string& path) { return ScreenCentreOf(*Menu(), path); }
    static Vector2 InTab(const std::string& path) { return ScreenCentreOf(*Menu()->Hamster(), "Layout/" + path); }
    void Shot(const std::string& name) {
        if (!shots_.enabled()) return;
        Seconds(0.4f);
        shots_.Save(Lang() + "_shop_" + name + ".png");
    }

    void ToMenu() {
        SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
        Seconds(4.7f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), SceneChanger::SceneFlow::Title);
        Seconds(0.7f);
        Save()->SetTutorialStageClear(1);
        Save()->SetTutorialGuideProgress(4);
        PressKey(KeyCode::Return);
        Seconds(5.1f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), SceneChanger::SceneFlow::MainMenu);
    }
    // Opens the tab afresh (from the world tab), so it re-reads the save.
    UIHamsterPanel* HamsterTab() {
        Menu()->BottomMenu()->ControlChange(MenuFlow::StageSelect);
        ClickAt(At("Frame/BottomMenu/CharaSelect"));
        Seconds(0.3f);
        return Menu()->Hamster()->GetComponent<UIHamsterPanel>();
    }
    UINewHamsterPanel* ShopTab() {
        Menu()->BottomMenu()->ControlChange(MenuFlow::StageSelect);
        TapAt(At("Frame/BottomMenu/NewCharacter"));
        Seconds(0.3f);
        return Menu()->NewChara()->GetComponent<UINewHamsterPanel>();
    }
    static int Owned(bool ball) {
        const auto& flags = ball ? Save()->data.BallData : Save()->data.HamsterData;
        return static_cast<int>(std::count(flags.begin(), flags.end(), true));
    }
    // The save file's record as it is on disk now.
    static SaveDataParameter OnDisk() {
        SaveData fresh;
        fresh.Load();
        return fresh.data;
    }

    void DrawOnce(UINewHamsterPanel* shop, bool swipe);

    ShotWindow shots_;
};

// A fresh save owns only the first hamster and ball: the others are silhouettes that read "???"
// and leave the choice alone; owned cards become the run's hamster and ball.
TEST_F(HamsterShopTest, TheHamsterTabShowsOwnedCardsAndSilhouettesAndChoosesTheRun) {
    UIHamsterPanel* tab = HamsterTab();
    ASSERT_NE(tab, nullptr);
    UICharacterSelectPanel* hamsters = tab->characterSelectPanel();
    ASSERT_EQ(hamsters->ScrollElements().size(), TableManager::Instance()->HamsterList.Count());
    EXPECT_TRUE(hamsters->ScrollElements()[0]->IsAvailable());
    EXPECT_EQ(hamsters->ScrollElements()[1]->picture()->color(), Color::Black());
    EXPECT_EQ(hamsters->nameShown(), StringLoader::GetString("S_HAMSTER_NAME_1"));
    EXPECT_EQ(hamsters->Gauge("HP")->shown(), 3);
    Shot("1_hamsters");

    ClickAt(InTab("Hamsters/Right"));
    Seconds(0.5f);
    EXPECT_EQ(hamsters->currentSelectedIndex, 1);
    EXPECT_EQ(hamsters->nameShown(), "???");
    EXPECT_EQ(hamsters->Gauge("Speed")->shown(), 0);
    EXPECT_EQ(GameData::Instance()->CurrentHamsterIndex(), 100001) << "an unowned card never becomes the choice";
    Shot("2_silhouette");

    // Speed icons from m_MaxSpeed: hamster 3 runs 13.0 (7 icons), hamster 2 10.5 (2).
    Save()->SetHamsterIndex(1, true);
    Save()->SetHamsterIndex(2, true);
    tab = HamsterTab();
    hamsters->SelectElement(2);
    EXPECT_EQ(hamsters->Gauge("Speed")->shown(), 7);
    hamsters->SelectElement(1);
    EXPECT_EQ(hamsters->Gauge("Speed")->shown(), 2);
    EXPECT_EQ(GameData::Instance()->CurrentHamsterIndex(), 100002);
    EXPECT_EQ(UICharacterSelectPanel::SpeedIcons(11.2f), 3) << "3.4 truncated";

    // Leaving on an unowned card: re-opening centres the last owned one.
    hamsters->SelectElement(5);
    tab = HamsterTab();
    EXPECT_EQ(hamsters->currentSelectedIndex, 1);

    // Balls: slot 0 owned, the others read "?".
    ClickAt(InTab("Switch/Ball"));
    Seconds(0.3f);
    UIBallSelectPanel* balls = tab->ballSelectPanel();
    EXPECT_TRUE(balls->gameObject().activeInHierarchy());
    EXPECT_FALSE(hamsters->gameObject().activeInHierarchy());
    Save()->SetBallIndex(6, true);
    balls->Refresh();
    Shot("3_balls");
    balls->SelectElement(3);
    EXPECT_EQ(balls->nameShown(), "?");
    EXPECT_EQ(GameData::Instance()->CurrentBallIndex(), 120001);
    balls->SelectElement(6);  // Flames: HP +1, keys +2, speed -1
    EXPECT_EQ(GameData::Instance()->CurrentBallIndex(), 120007);
    Shot("4_ball_owned");

    // The next run uses the chosen rows.
    EXPECT_EQ(GameData::Instance()->CurrentHamsterIndex(), 100002);
    Save()->SetCutsceneView(1, true);  // straight into act 1, without the world's opening
    Menu()->BottomMenu()->ControlChange(MenuFlow::StageSelect);
    Seconds(0.3f);
    ClickAt(At("Frame/StageSelect/Select"));
    Seconds(0.5f);
    ClickAt(At("Frame/Popups/ActSelect/Window/Act1"));
    ClickAt(At("Frame/Popups/ActSelect/Window/Start"));
    Seconds(3.0f);
    ASSERT_NE(GameCtrl::Current(), nullptr);
    StatusManager* stat = GameCtrl::Current()->Stat();
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->OriginHam().m_UniqueIndex, 100002);
    EXPECT_EQ(stat->OriginBall().m_UniqueIndex, 120007);
    EXPECT_EQ(stat->MaxHp(), 4 + 1);
    EXPECT_EQ(stat->KeyCapacity(), 2 + 2);
    EXPECT_EQ(OnDisk().CurrentHamster, 100002) << "the choice reaches the disk when the run starts";
}

// The keyboard and the pad walk the cards (the view follows the focus), the arrows and the switches.
TEST_F(HamsterShopTest, KeysAndThePadTurnTheCarousel) {
    Save()->SetHamsterIndex(1, true);
    UIHamsterPanel* tab = HamsterTab();
    UICharacterSelectPanel* hamsters = tab->characterSelectPanel();
    struct Step { int button; const char* focused; };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Hamster"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "HamsterCard"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "HamsterCard"},
    };
    for (const Step& step : steps) {
        PressPad(step.button);
        ASSERT_NE(EventSystem::focused(), nullptr);
        EXPECT_EQ(EventSystem::focused()->gameObject().name(), step.focused);
    }
    PressPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(hamsters->currentSelectedIndex, 1);
    EXPECT_EQ(GameData::Instance()->CurrentHamsterIndex(), 100002);
    EventSystem::SetFocus(tab->transform().Find("Layout/Hamsters/Left")->gameObject().GetComponent<Selectable>());
    PressKey(KeyCode::Return);
    EXPECT_EQ(hamsters->currentSelectedIndex, 0);
    EventSystem::SetFocus(tab->transform().Find("Layout/Switch/Ball")->gameObject().GetComponent<Selectable>());
    PressKey(KeyCode::Space);
    EXPECT_TRUE(tab->ballSelectPanel()->gameObject().activeInHierarchy());
}

// One draw from the shop's button: the question confirmed with the pad, the reveal opened by a
// swipe up (or skipped with Enter), the result popup closed with a click.
void HamsterShopTest::DrawOnce(UINewHamsterPanel* shop, bool swipe) {
    ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
    ASSERT_TRUE(Default()->IsShow());
    Seconds(0.4f);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    UIGachaMovie* movie = shop->gacha();
    ASSERT_TRUE(movie->IsPlaying());
    Seconds(1.4f);
    EXPECT_TRUE(movie->isTouchEnabled());
    if (swipe) {
        Input::SimulateMouseButton(0, true, {270, 300});
        Runtime::Step();
        Input::SimulateMouseMove({270, 600});
        Runtime::Step();
        Input::SimulateMouseButton(0, false, {270, 600});
        Runtime::Step();
        EXPECT_EQ(movie->scene(), UIGachaMovie::MovieScene::Scene2_Result);
        Seconds(1.2f);
    } else {
        PressKey(KeyCode::Return);  // the focused skip button
        Seconds(0.2f);
    }
    ASSERT_TRUE(movie->hamsterResult()->IsShow());
    Seconds(0.4f);
    ClickAt(ScreenCentreOf(*movie->hamsterResult(), "Window/Close"));
    Seconds(0.3f);
    EXPECT_FALSE(movie->IsPlaying());
}

// Coins exactly the price buy a draw, one less does not; each draw takes a slot not owned yet
// and writes the save, until everything is owned and the draw is sold out.
TEST_F(HamsterShopTest, TheDrawGrantsEverySlotOnceUntilSoldOut) {
    UINewHamsterPanel* shop = ShopTab();
    ASSERT_NE(shop, nullptr);
    UIShopNewHamster* gacha = shop->newHamster();
    const int price = gacha->price;
    Save()->SetCoin(price - 1, Op::Overwrite);
    ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
    EXPECT_EQ(Default()->DetailText(), StringLoader::GetString("S_POPUP_14"));
    PressKey(KeyCode::Escape);
    Seconds(0.4f);
    EXPECT_EQ(Save()->GetCoin(), price - 1);
    Shot("5_petshop");

    // A draw with a popup still open does nothing.
    Save()->SetCoin(price, Op::Overwrite);
    Popups()->ShowDefaultPopup("x", "OK");
    gacha->GetNewHamsterOrBall();
    EXPECT_EQ(Save()->GetCoin(), price);
    Popups()->CloseAll();
    Seconds(0.4f);

    const int total = static_cast<int>(Save()->data.HamsterData.size() + Save()->data.BallData.size());
    int owned = Owned(false) + Owned(true);
    for (int draw = 0; owned < total; ++draw) {
        SCOPED_TRACE(draw);
        Save()->SetCoin(price, Op::Overwrite);
        if (draw == 0) {
            ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
            EXPECT_NE(Default()->DetailText().find(std::to_string(total - owned)), std::string::npos) << "the odds line";
            Seconds(0.4f);
            Shot("6_question_odds");
            PressKey(KeyCode::Escape);
            Seconds(0.4f);
        }
        DrawOnce(shop, draw % 2 == 0);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Owned(false) + Owned(true), owned + 1) << "one new slot, never one owned already";
        owned = Owned(false) + Owned(true);
        EXPECT_EQ(Save()->GetCoin(), 0);
        SaveDataParameter disk = OnDisk();
        EXPECT_EQ(disk.Coin, 0) << "saved after the draw";
        EXPECT_EQ(disk.HamsterData, Save()->data.HamsterData);
        EXPECT_EQ(disk.BallData, Save()->data.BallData);
        EXPECT_TRUE(Save()->GetNewMenu(static_cast<int>(MenuFlow::CharaSelect)));
    }
    EXPECT_EQ(Save()->GetAchievementCount(SaveData::AchievementParameter::GACHA_COUNT), total - 2);
    EXPECT_TRUE(gacha->IsSoldOut());
    EXPECT_TRUE(ScreenCentreOf(*shop, "Layout/NewHamster/SoldOutImage").x > 0);
    Save()->SetCoin(price, Op::Overwrite);
    ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
    EXPECT_EQ(Default()->DetailText(), StringLoader::GetString("S_POPUP_15"));
    Shot("7_sold_out");
    PressKey(KeyCode::Escape);
    Seconds(0.4f);
    EXPECT_EQ(Save()->GetCoin(), price);
}

// With one side all owned, every draw comes from the other side.
TEST_F(HamsterShopTest, WithOneSideOwnedEveryDrawComesFromTheOther) {
    UINewHamsterPanel* shop = ShopTab();
    UIShopNewHamster* gacha = shop->newHamster();
    for (bool hamstersFull : {true, false}) {
        SCOPED_TRACE(hamstersFull ? "hamsters owned" : "balls owned");
        auto& full = hamstersFull ? Save()->data.HamsterData : Save()->data.BallData;
        auto& open = hamstersFull ? Save()->data.BallData : Save()->data.HamsterData;
        std::fill(full.begin(), full.end(), true);
        std::fill(open.begin(), open.end(), false);
        for (int draw = 0; draw < 3; ++draw) {
            Save()->SetCoin(gacha->price, Op::Overwrite);
            gacha->GetNewHamsterOrBall();
            EXPECT_EQ(Owned(/*ball=*/hamstersFull), draw + 1);
            EXPECT_EQ(shop->gacha()->hamsterResult()->currentType,
                      hamstersFull ? UINewHamsterPopup::ItemType::BALL : UINewHamsterPopup::ItemType::HAMSTER);
            shop->gacha()->End();
        }
    }
}

// The reveal's steps on screen: the capsule waiting for a swipe, then the result popup.
TEST_F(HamsterShopTest, TheRevealWaitsForASwipeAndShowsTheNewHamster) {
    UINewHamsterPanel* shop = ShopTab();
    Save()->SetCoin(shop->newHamster()->price, Op::Overwrite);
    ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
    Seconds(0.4f);
    PressKey(KeyCode::Return);
    Seconds(1.4f);
    Shot("8_capsule");
    UIGachaMovie* movie = shop->gacha();
    TapAt({270, 300});  // a tap is no swipe
    EXPECT_EQ(movie->scene(), UIGachaMovie::MovieScene::Scene2_Ready);
    movie->CheckSwipe();
    Seconds(1.2f);
    ASSERT_TRUE(movie->hamsterResult()->IsShow());
    const int index = movie->hamsterResult()->currentType == UINewHamsterPopup::ItemType::BALL ? 0 : 1;
    EXPECT_NE(movie->hamsterResult()->nameShown(), "");
    EXPECT_GE(index, 0);
    EXPECT_TRUE(Menu()->BottomMenu()->Element(MenuFlow::CharaSelect)->IsNewShown()) << "the new marker shows with the result";
    Shot("9_result");
    PressKey(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(movie->IsPlaying());
}

// Item offers from the shop table: short coins grey the button but keep the price; a pack that
// would bring the count to 100 is sold out; a purchase adds the pack, takes the coins and saves.
TEST_F(HamsterShopTest, ItemOffersSellPacksForCoinsUpToNinetyNine) {
    UINewHamsterPanel* shop = ShopTab();
    UIShopItemList* list = shop->itemList();
    ASSERT_EQ(list->items().size(), 8u);
    const int almond = static_cast<int>(Constant::ItemType::Almond);
    const int slot = 3;  // Almond x5, 270 coins
    UIShopItem* pack = list->items()[slot];
    ASSERT_EQ(pack->itemType, almond);
    ASSERT_EQ(pack->itemCount, 5);
    struct Case { const char* what; int coins, owned; bool off, soldOut; int ownedAfter; };
    const Case cases[] = {
        {"one coin short", 269, 0, true, false, 0},
        {"exactly the price", 270, 0, false, false, 5},
        {"95 + 5 is full", 9999, 95, true, true, 95},
        {"94 + 5 leaves 99", 9999, 94, false, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save()->SetCoin(c.coins, Op::Overwrite);
        Save()->data.Items[almond] = static_cast<uint8_t>(c.owned);
        list->Refresh();
        ClickAt(ScreenCentreOf(*shop, "Layout/ItemList/Items/Slot3"));
        EXPECT_EQ(list->selectedItemIndex, slot);
        EXPECT_EQ(list->buyOff(), c.off);
        EXPECT_EQ(list->soldOutShown(), c.soldOut);
        if (std::string(c.what) == "one coin short") Shot("10_items_short");
        ClickAt(ScreenCentreOf(*shop, "Layout/ItemList/Buy"));
        if (!c.off) {
            ASSERT_TRUE(Default()->IsShow()) << "the shop question";
            Seconds(0.4f);
            if (c.owned == 0) Shot("11_item_question");
            PressKey(KeyCode::Return);
            EXPECT_EQ(Default()->DetailText(), StringLoader::GetString("S_POPUP_17"));
            PressKey(KeyCode::Return);
            Seconds(0.4f);
        }
        EXPECT_FALSE(Popups()->IsPopupOpened());
        EXPECT_EQ(Save()->GetItemCount(almond), c.ownedAfter);
        EXPECT_EQ(Save()->GetCoin(), c.off ? c.coins : c.coins - 270);
        if (!c.off) {
            EXPECT_EQ(OnDisk().Items[almond], c.ownedAfter) << "saved after the purchase";
        }
    }
    // Counts are bytes: an addition stops at 255.
    Save()->data.Items[almond] = 250;
    pack->Buy();
    EXPECT_EQ(Save()->GetItemCount(almond), 255);
}

// The same screens in Korean and Japanese, for the shots and the texts of other languages.
class HamsterShopKoreanTest : public HamsterShopTest {
protected:
    std::string Lang() const override { return "ko"; }
};
class HamsterShopJapaneseTest : public HamsterShopTest {
protected:
    std::string Lang() const override { return "ja"; }
};

TEST_F(HamsterShopKoreanTest, TheTabsSpeakKorean) {
    HamsterTab();
    Shot("1_hamsters");
    EXPECT_EQ(Menu()->Hamster()->GetComponent<UIHamsterPanel>()->characterSelectPanel()->nameShown(),
              StringLoader::GetString("S_HAMSTER_NAME_1"));
    UINewHamsterPanel* shop = ShopTab();
    Shot("5_petshop");
    EXPECT_EQ(shop->newHamster()->OddsText().find("{0}"), std::string::npos);
}

TEST_F(HamsterShopJapaneseTest, TheShopSpeaksJapanese) {
    UINewHamsterPanel* shop = ShopTab();
    Save()->SetCoin(5000, Op::Overwrite);
    shop->itemList()->Refresh();
    Shot("5_petshop");
    ClickAt(ScreenCentreOf(*shop, "Layout/NewHamster/Buy"));
    Shot("6_question_odds");
    PressKey(KeyCode::Return);
    Seconds(1.4f);
    Shot("8_capsule");
    EXPECT_TRUE(shop->gacha()->IsPlaying());
}

}  // namespace
}  // namespace hamroll::test
