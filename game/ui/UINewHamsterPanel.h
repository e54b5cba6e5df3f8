#pragma once
// The pet shop tab: the gacha (one hamster or ball the player does not own yet, for a fixed
// price, shown by a capsule reveal and a result popup; sold out once everything is owned) and
// the item shop (packs of run items from the shop table). Every purchase writes the save.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class Data_PetshopRow;
class SaveData;

// The result popup of a draw: the new hamster's or ball's picture, name and detail.
class UINewHamsterPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UINewHamsterPopup)
public:
    enum class ItemType : int { HAMSTER = 0, BALL = 1 };
    ItemType currentType = ItemType::HAMSTER;
    std::function<void()> onClosed;

    void Setup(ItemType type, int uniqueIndex);
    std::string nameShown() const;
    void Awake() override;
    void OnHide() override;
};

// The capsule reveal. Its scenes run on a timer: the capsule drops (the skip button shows), then
// waits for a swipe; the swipe opens it, the skip button jumps to the result popup.
class UIGachaMovie : public Component {
    HAMROLL_COMPONENT(UIGachaMovie)
public:
    enum class MovieScene : int { Scene1 = 0, Scene2_Ready = 1, Scene2_Result = 2, Scene2_Popup = 3 };

    void Setup(UINewHamsterPopup::ItemType type, int index);
    void PlayMovie(MovieScene scene);
    void ShowButton();
    void ShowSkipButton();
    void HideSkipButton();
    void PlayShineSE();
    void GetResult();
    void Skip();
    void End();
    void CheckSwipe();

    bool IsPlaying() const { return isPlaying_; }
    bool isTouchEnabled() const { return touch_; }
    MovieScene scene() const { return scene_; }
    UINewHamsterPopup* hamsterResult() const { return result_.Get(); }

    void Awake() override;
    void Update() override;

private:
    void Show(const char* path, bool on);
    Ref<UINewHamsterPopup> result_;
    MovieScene scene_ = MovieScene::Scene1;
    float time_ = 0;
    bool isPlaying_ = false, touch_ = false, shone_ = false, resultShown_ = false;
};

// The gacha section.
class UIShopNewHamster : public Component {
    HAMROLL_COMPONENT(UIShopNewHamster)
public:
    int price = 300;

    void Initialize();
    void Refresh();
    // The gacha button: a popup for short coins or sold out, else the question with the odds.
    void Click();
    void OnConfirm();
    // One draw among every slot not owned yet, each equally likely.
    void GetNewHamsterOrBall();
    void GetNewHamster(int cost);
    void GetNewOrbcase(int cost);
    void SetSoldOut(bool value);
    bool IsSoldOut() const;
    // The odds line: every slot not owned yet is equally likely.
    std::string OddsText() const;
    UIGachaMovie* gacha() const { return gacha_.Get(); }
    void SetGacha(UIGachaMovie* g) { gacha_ = g; }

    void Awake() override;
    // Authored value: "price".
    void Load(JsonReader& in) override;

private:
    bool Busy() const;
    void Draw(bool ball, int cost);
    Ref<UIGachaMovie> gacha_;
};

// One offer of the item shop.
class UIShopItem : public Component {
    HAMROLL_COMPONENT(UIShopItem)
public:
    int itemType = 0, itemCount = 0, itemPrice = 0;
    std::string nameText, descriptionText;

    void Setup(const Data_PetshopRow& row);
    void SetEmpty();
    void Refresh();
    int Select();
    void Deselect();
    std::string SetIcon() const;
    // The name line ("{0} X {1}") and the detail line.
    std::pair<std::string, std::string> GetDescription() const;
    void Buy();
    bool IsEmpty() const { return isEmpty_; }
    bool IsFull() const { return isFull_; }
    bool IsCanBuy() const;

private:
    bool isEmpty_ = true, isFull_ = false;
};

class UIShopItemList : public Component {
    HAMROLL_COMPONENT(UIShopItemList)
public:
    void Initialize();
    void Refresh();
    void SelectElement(int index);
    void SetButtonOff(bool value);
    void Buy();
    void Confirm();
    int selectedItemIndex = -1;
    const std::vector<UIShopItem*>& items() const { return items_; }
    bool buyOff() const;
    bool soldOutShown() const;

private:
    void Label(const std::string& path, const std::string& text) const;
    std::vector<UIShopItem*> items_;
};

class UINewHamsterPanel : public Component {
    HAMROLL_COMPONENT(UINewHamsterPanel)
public:
    void Initialize();
    UIShopNewHamster* newHamster() const { return newHamster_.Get(); }
    UIShopItemList* itemList() const { return itemList_.Get(); }
    UIGachaMovie* gacha() const { return gacha_.Get(); }

    void Awake() override;
    void OnEnable() override;
    // Authored value: "layout", the template built under the panel.
    void Load(JsonReader& in) override;

private:
    std::string layout_;
    bool initialized_ = false;
    Ref<UIShopNewHamster> newHamster_;
    Ref<UIShopItemList> itemList_;
    Ref<UIGachaMovie> gacha_;
};

}  // namespace hamroll
