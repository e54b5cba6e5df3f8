/*
 * Runs the shop tab, which sells random hamsters and balls as well as fixed item packs. A draw
 * goes from Click through a confirming popup to OnConfirm and Draw, which takes the coins, marks
 * the slot and saves before the gacha movie starts; the movie only presents a result already
 * settled. When its result popup closes, onClosed leads to End, which puts the movie away. Item
 * packs follow a similar path from selection through Buy and Confirm to the item's own Buy. Coins
 * and ownership live in the shared SaveData, so both sides check them again after the popup.
 */
#include "game/ui/UINewHamsterPanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/core/AnalyticsChecker.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/player/SwipeDetect.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
using Op = SaveData::Operation;
using SE = SoundLibrary::SE;

// This and the lookups below fetch their object at each call and may return null, so callers test
// the result instead of keeping it.
SaveData* Save() {
    GameData* d = GameData::Instance();
    return d ? d->Save() : nullptr;
}
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
MenuUIManager* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->MainUI() : nullptr;
}
void PlaySE(SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, se);
}
void Message(const char* key) {
    if (PopupManager* p = Popups()) p->ShowDefaultPopup(StringLoader::GetString(key), StringLoader::GetString("UI_MENU_19"));
}
void RefreshTop() {
    if (MenuUIManager* m = Menu())
        if (UITopMenu* t = m->TopMenu()) t->Refresh();
}
Text* TextAt(const Component& self, const std::string& path) {
    Transform* t = self.transform().Find(path);
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}
void SetTextAt(const Component& self, const std::string& path, const std::string& text) {
    if (Text* t = TextAt(self, path)) t->SetText(text);
}
void Activate(const Component& self, const std::string& path, bool on) {
    if (Transform* t = self.transform().Find(path)) t->gameObject().SetActive(on);
}
// Reads the object's own flag, not that of its parents, so the answer holds even while the panel
// around it is hidden. A missing child counts as inactive.
bool ActiveAt(const Component& self, const std::string& path) {
    Transform* t = self.transform().Find(path);
    return t && t->gameObject().activeSelf();
}
void SpriteAt(const Component& self, const std::string& path, const std::string& sprite) {
    if (Transform* t = self.transform().Find(path))
        if (auto* i = t->gameObject().GetComponent<Image>()) i->SetSprite(sprite);
}
// A false flag is a slot not yet owned. Without a save the count is 0, which makes the shop look
// sold out rather than offer a draw it can't record.
int FreeSlots(bool ball) {
    SaveData* s = Save();
    if (!s) return 0;
    const auto& flags = ball ? s->data.BallData : s->data.HamsterData;
    return static_cast<int>(std::count(flags.begin(), flags.end(), false));
}
// Every "{0}" becomes a, every "{1}" b.
std::string Format(std::string text, const std::string& a, const std::string& b = "") {
    // The search resumes after the inserted value, so a value that contains its own hole can't
    // loop forever. For example, "{0} X {1}" with "Seed" and "3" becomes "Seed X 3". The holes are
    // filled in turn, so a "{1}" inside the first value would be replaced as well.
    for (const auto& [hole, value] : {std::pair<std::string, const std::string&>{"{0}", a}, {"{1}", b}})
        for (size_t i = text.find(hole); i != std::string::npos; i = text.find(hole, i + value.size())) text.replace(i, hole.size(), value);
    return text;
}
}  // namespace

// --- result popup -----------------------------------------------------------------------------

void UINewHamsterPopup::Awake() {
    if (auto* b = ui::FindPart<Button>(*this, "Window/Close")) b->onClick = [this] { Hide(); };
}

// Fills the window ahead of time; GetResult shows it later. The index is the unique index used by
// the tables and libraries, not the save slot. A missing row or library leaves its strings empty
// without stopping the rest of the setup.
void UINewHamsterPopup::Setup(ItemType type, int uniqueIndex) {
    currentType = type;
    GameData* d = GameData::Instance();
    TableManager* tables = TableManager::Instance();
    std::string name, detail, picture;
    if (type == ItemType::BALL) {
        if (const auto* row = tables ? tables->BallList.GetRow(uniqueIndex) : nullptr) name = row->m_NameIndex, detail = row->m_DescIndex;
        if (d && d->OrbcaseLibrary) picture = d->OrbcaseLibrary->GetBallImage(uniqueIndex);
    } else {
        if (const auto* row = tables ? tables->HamsterList.GetRow(uniqueIndex) : nullptr) name = row->m_NameIndex, detail = row->m_DescIndex;
        if (d && d->HamsterLibrary) picture = d->HamsterLibrary->GetHamsterImage(uniqueIndex);
    }
    // The window holds one image per type; just the matching one is active, and the sprite goes to
    // that one.
    Activate(*this, "Window/HamsterImage", type == ItemType::HAMSTER);
    Activate(*this, "Window/BallImage", type == ItemType::BALL);
    SpriteAt(*this, type == ItemType::BALL ? "Window/BallImage" : "Window/HamsterImage", picture);
    SetTextAt(*this, "Window/HamsterName", StringLoader::GetString(name));
    SetTextAt(*this, "Window/DetailText", StringLoader::GetString(detail));
    SetTextAt(*this, "Window/NewItemInfo", StringLoader::GetString(type == ItemType::BALL ? "S_SHOP_NOTICE_02" : "S_SHOP_NOTICE_01"));
    SetTextAt(*this, "Window/Close/Text", StringLoader::GetString("UI_MENU_19"));
}

// Returns the text on the label itself, so it reflects what Setup last displayed.
std::string UINewHamsterPopup::nameShown() const {
    Text* t = TextAt(*this, "Window/HamsterName");
    return t ? t->text() : "";
}

void UINewHamsterPopup::OnHide() {
    // Calls a copy, so the running function stays alive even if the callback replaces or clears
    // onClosed.
    if (auto closed = onClosed) closed();
}

// --- the reveal -------------------------------------------------------------------------------

namespace {
constexpr float kDropSeconds = 1.2f, kOpenSeconds = 1.0f;
}

void UIGachaMovie::Awake() {
    result_ = gameObject().GetComponentInChildren<UINewHamsterPopup>(true);
    // Closing the result popup is what ends the movie; there is no timer that does so.
    if (UINewHamsterPopup* r = result_.Get()) r->onClosed = [this] { End(); };
    if (auto* b = ui::FindPart<Button>(*this, "Skip")) b->onClick = [this] { Skip(); };
    if (auto* s = gameObject().GetComponent<SwipeDetect>()) s->Setup([this] { CheckSwipe(); });
}

void UIGachaMovie::Show(const char* path, bool on) { Activate(*this, path, on); }

// Resets the state of any earlier run before the first scene begins. The result window is filled
// here too, so that skipping at any point can show it at once.
void UIGachaMovie::Setup(UINewHamsterPopup::ItemType type, int index) {
    isPlaying_ = true;
    resultShown_ = false;
    HideSkipButton();
    touch_ = false;
    Show("Capsule/BallShadow", type == UINewHamsterPopup::ItemType::BALL);
    Show("Capsule/HamsterShadow", type == UINewHamsterPopup::ItemType::HAMSTER);
    gameObject().SetActive(true);
    if (UINewHamsterPopup* r = result_.Get()) r->Setup(type, index);
    PlayMovie(MovieScene::Scene1);
}

// Restarts the clock and closes the capsule for the given scene. It leaves touch_ as it is, so
// callers that leave the waiting stage clear that flag themselves.
void UIGachaMovie::PlayMovie(MovieScene scene) {
    PlaySE(SE::PETSHOP_ITEM_BUY);
    scene_ = scene;
    time_ = 0;
    shone_ = false;
    Show("Capsule/Open", false);
    Show("Hint", false);
}

// The one place where swipes become accepted; Update calls it once the drop has finished.
void UIGachaMovie::ShowButton() {
    touch_ = true;
    Show("Hint", true);
}
void UIGachaMovie::ShowSkipButton() { Show("Skip", true); }
void UIGachaMovie::HideSkipButton() { Show("Skip", false); }
void UIGachaMovie::PlayShineSE() { PlaySE(SE::PETSHOP_GACHA_APPEAR); }

void UIGachaMovie::CheckSwipe() {
    // Swipes during the drop, or after one has been taken, are ignored. Clearing touch_ next keeps
    // a second swipe from restarting the opening.
    if (!isPlaying_ || !touch_) return;
    touch_ = false;
    PlayMovie(MovieScene::Scene2_Result);
    PlaySE(SE::PETSHOP_GACHA_SLIDE);
}

void UIGachaMovie::Skip() {
    if (!isPlaying_ || resultShown_) return;
    touch_ = false;
    // The popup scene has no animation: the next Update calls GetResult right away. Going through
    // the scene keeps Update the sole caller of GetResult.
    PlayMovie(MovieScene::Scene2_Popup);
}

void UIGachaMovie::GetResult() {
    // The scene does not change once the result is up, so Update calls this every frame until End;
    // the flag makes the sound and the popup happen once.
    if (resultShown_) return;
    resultShown_ = true;
    PlaySE(SE::GAME_RESULT_CLEAR);
    touch_ = false;
    HideSkipButton();
    Show("Hint", false);
    if (MenuUIManager* m = Menu())
        if (UIMenuButtons* b = m->BottomMenu()) b->Refresh();
    if (UINewHamsterPopup* r = result_.Get()) r->Show();
}

void UIGachaMovie::End() {
    if (!isPlaying_) return;
    // Cleared before the popup is hidden below, because hiding can come back here through
    // onClosed; the check at the top then ends the second call.
    isPlaying_ = false;
    if (Fade* f = GlobalUIManager::CurrentFade()) f->StartFade(Fade::FadeType::WHITE_IN);
    CheckAchievement(8);
    // When End was reached by closing the popup, it may already be hidden, so Hide is called just
    // for one still showing.
    if (UINewHamsterPopup* r = result_.Get(); r && r->IsShow()) r->Hide();
    gameObject().SetActive(false);
}

void UIGachaMovie::Update() {
    if (!isPlaying_) return;
    time_ += Time::deltaTime();
    Transform* capsule = transform().Find("Capsule");
    auto* rt = capsule ? capsule->gameObject().GetComponent<RectTransform>() : nullptr;
    switch (scene_) {
        case MovieScene::Scene1: {
            // The capsule drops out of the machine and bounces to rest.
            float k = std::min(time_ / kDropSeconds, 1.0f);
            // The squared remainder makes the fall fast at first and slow at the end: y is 160 at
            // 0 s, -155 at 0.6 s (k = 0.5) and -260 from 1.2 s on.
            if (rt) rt->SetAnchoredPosition({0, 420 * (1 - k) * (1 - k) - 260});
            // Skip appears after a short delay; testing whether it is already active avoids
            // switching it on again every frame.
            if (time_ >= 0.4f && !ActiveAt(*this, "Skip") && !touch_) ShowSkipButton();
            if (time_ >= kDropSeconds) {
                // Set directly instead of through PlayMovie, which would play the purchase sound
                // again and reset the clock. The ready stage then waits for a swipe or Skip.
                scene_ = MovieScene::Scene2_Ready;
                ShowButton();
            }
            break;
        }
        case MovieScene::Scene2_Ready: break;
        case MovieScene::Scene2_Result:
            // The capsule opens halfway, at 0.5 s, and the result follows at 1 s. A single long
            // frame past 1 s still opens it and plays the shine before the result.
            Show("Capsule/Open", time_ >= kOpenSeconds * 0.5f);
            if (time_ >= kOpenSeconds * 0.5f && !shone_) {
                shone_ = true;
                PlayShineSE();
            }
            if (time_ >= kOpenSeconds) GetResult();
            break;
        case MovieScene::Scene2_Popup: GetResult(); break;
    }
}

// --- the gacha --------------------------------------------------------------------------------

void UIShopNewHamster::Load(JsonReader& in) {
    in.Read("price", price);
}

void UIShopNewHamster::Awake() {
    if (auto* b = ui::FindPart<Button>(*this, "Buy")) b->onClick = [this] { Click(); };
}

void UIShopNewHamster::Initialize() {
    SetTextAt(*this, "Title", StringLoader::GetString("S_SHOP_PANEL_01"));
    SetTextAt(*this, "Buy/Text", StringLoader::GetString("S_SHOP_BUTTON_01"));
    SetTextAt(*this, "Buy/SoldOut", StringLoader::GetString("S_SHOP_BUTTON_02"));
    SetTextAt(*this, "Buy/Price", std::to_string(price));
    Refresh();
}

// Both sides must be used up; one free ball is enough to keep the draw on sale.
bool UIShopNewHamster::IsSoldOut() const { return FreeSlots(false) == 0 && FreeSlots(true) == 0; }

// Needed after any change to the owned slots, since the sold-out look and the odds are both
// derived from them.
void UIShopNewHamster::Refresh() {
    SetSoldOut(IsSoldOut());
    SetTextAt(*this, "Odds", IsSoldOut() ? "" : OddsText());
}

// Price, coin and label give way to the sold-out text and image as one group, so the two states
// never mix.
void UIShopNewHamster::SetSoldOut(bool value) {
    Activate(*this, "Buy/Price", !value);
    Activate(*this, "Buy/Coin", !value);
    Activate(*this, "Buy/Text", !value);
    Activate(*this, "Buy/SoldOut", value);
    Activate(*this, "SoldOutImage", value);
}

// The number shown is the free slots of both sides together: 3 hamsters and 2 balls left give 5.
std::string UIShopNewHamster::OddsText() const {
    int n = FreeSlots(false) + FreeSlots(true);
    return Format(StringLoader::GetString("S_SHOP_GACHA_ODDS"), std::to_string(n));
}

// An open popup counts as busy too, so a draw can't start behind one.
bool UIShopNewHamster::Busy() const {
    PopupManager* p = Popups();
    return (gacha_ && gacha_->IsPlaying()) || (p && p->IsPopupOpened());
}

void UIShopNewHamster::Click() {
    // Just the movie is tested here, not Busy. Coins and stock are checked before the player is
    // asked to confirm, then again in the draw itself, since they may change while the popup is
    // open.
    if (gacha_ && gacha_->IsPlaying()) return;
    SaveData* s = Save();
    if (!s) return;
    if (s->GetCoin() < price) return Message("S_POPUP_14");
    if (IsSoldOut()) return Message("S_POPUP_15");
    if (PopupManager* p = Popups())
        p->ShowDefaultPopup(StringLoader::GetString("S_POPUP_16") + "\n" + OddsText(), StringLoader::GetString("UI_MENU_24"),
                            [this] { OnConfirm(); }, StringLoader::GetString("UI_MENU_25"));
}

void UIShopNewHamster::OnConfirm() {
    PlaySE(SE::PETSHOP_ITEM_BUY);
    // The confirming popup must be closed before the draw, because Busy would otherwise see it and
    // refuse.
    if (PopupManager* p = Popups()) p->CloseAll();
    // The draw reports no result, so a lower coin count afterwards is taken as the sign that it
    // went through; the achievement count and analytics depend on that.
    const int before = Save() ? Save()->GetCoin() : 0;
    GetNewHamsterOrBall();
    Refresh();
    if (SaveData* s = Save(); s && s->GetCoin() < before) {
        s->SetAchievementCount(SaveData::AchievementParameter::GACHA_COUNT, 1, Op::Add);
        if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckHamsterPurchase();
        CheckAchievement(7);
    }
}

void UIShopNewHamster::GetNewHamsterOrBall() {
    if (Busy()) return;
    SaveData* s = Save();
    if (!s) return;
    if (s->GetCoin() < price) return Message("S_POPUP_14");
    // With 3 free hamsters and 1 free ball, the numbers 0 to 2 give a hamster and 3 gives a ball.
    const int hamsters = FreeSlots(false), balls = FreeSlots(true);
    if (hamsters + balls == 0) return Message("S_POPUP_15");
    // Weighted by the free slots on each side, so every free slot is equally likely.
    const bool ball = Random::Range(0, hamsters + balls) >= hamsters;
    Draw(ball, price);
    if (MenuUIManager* m = Menu())
        if (UIMenuButtons* b = m->BottomMenu()) {
            // The flag is set before the buttons are refreshed, so the refresh can take it into
            // account.
            s->SetNewMenu(static_cast<int>(MenuFlow::CharaSelect), true);
            b->Refresh();
        }
}

// These two fix the side and let the caller name the cost, while all the checks stay in Draw.
void UIShopNewHamster::GetNewHamster(int cost) { Draw(false, cost); }
void UIShopNewHamster::GetNewOrbcase(int cost) { Draw(true, cost); }

// The common end of all three ways to draw. It checks everything again because GetNewHamster and
// GetNewOrbcase reach it directly, and nothing is changed until the coins and the slot have both
// passed.
void UIShopNewHamster::Draw(bool ball, int cost) {
    if (Busy()) return;
    SaveData* s = Save();
    GameData* d = GameData::Instance();
    if (!s || !d) return;
    // Picks the slot without claiming it yet; a negative value means that side has none left.
    const int slot = ball ? s->GetRandomEmptyBallIndex() : s->GetRandomEmptyHamsterIndex();
    if (s->GetCoin() < cost) return Message("S_POPUP_14");
    if (slot < 0) return Message("S_POPUP_15");
    s->SetCoin(cost, Op::Sub);
    // The save marks ownership by slot, while tables and pictures use the unique index, so the
    // library translates between them. Without a library the index falls back to 0.
    int uniqueIndex = 0;
    if (ball) {
        s->SetBallIndex(slot, true);
        uniqueIndex = d->OrbcaseLibrary ? d->OrbcaseLibrary->GetUniqueIndex(slot) : 0;
    } else {
        s->SetHamsterIndex(slot, true);
        uniqueIndex = d->HamsterLibrary ? d->HamsterLibrary->GetUniqueIndex(slot) : 0;
    }
    // Payment and ownership are written together before the reveal, so skipping or leaving the
    // movie can't alter the outcome. Without a movie the draw still counts.
    s->Save();
    if (UIGachaMovie* g = gacha_.Get())
        g->Setup(ball ? UINewHamsterPopup::ItemType::BALL : UINewHamsterPopup::ItemType::HAMSTER, uniqueIndex);
    RefreshTop();
}

// --- item offers ------------------------------------------------------------------------------

void UIShopItem::Setup(const Data_PetshopRow& row) {
    isEmpty_ = false;
    itemType = row.m_ItemType;
    itemCount = row.m_Count;
    itemPrice = row.m_Price;
    nameText = row.m_NameIndex;
    descriptionText = row.m_DetailIndex;
    SetTextAt(*this, "Count", "x" + std::to_string(itemCount));
    SpriteAt(*this, "Icon", SetIcon());
    Activate(*this, "Cursor", false);
    // Comes after the type and count are stored, since the full check reads both.
    Refresh();
}

void UIShopItem::SetEmpty() {
    isEmpty_ = true;
    gameObject().SetActive(false);
}

void UIShopItem::Refresh() {
    SaveData* s = Save();
    // Full means that the whole pack would bring the total to 100 or more. With a pack of 5,
    // owning 94 still allows a purchase (99), but owning 95 does not. The result is cached until
    // the next Refresh.
    isFull_ = s && s->GetItemCount(itemType) + itemCount >= 100;
}

// Covers coins and emptiness only; the stock limit is separate in IsFull, because the list
// displays the two cases differently.
bool UIShopItem::IsCanBuy() const {
    SaveData* s = Save();
    return !isEmpty_ && s && s->GetCoin() >= itemPrice;
}

// Returns the price so that the list can label its buy button in the same step.
int UIShopItem::Select() {
    Activate(*this, "Cursor", true);
    return itemPrice;
}
void UIShopItem::Deselect() { Activate(*this, "Cursor", false); }

std::string UIShopItem::SetIcon() const { return "Sprites/Shop/Item" + std::to_string(itemType); }

std::pair<std::string, std::string> UIShopItem::GetDescription() const {
    return {Format("{0} X {1}", StringLoader::GetString(nameText), std::to_string(itemCount)), StringLoader::GetString(descriptionText)};
}

// Makes no checks of its own: the caller must have tested IsCanBuy and IsFull, as Confirm does.
// The closing Refresh renews the cached full state for the new count.
void UIShopItem::Buy() {
    SaveData* s = Save();
    if (!s) return;
    s->SetItemCount(itemType, itemCount, Op::Add);
    s->SetCoin(itemPrice, Op::Sub);
    s->Save();
    if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckItemPurchase(itemType, itemCount);
    Refresh();
    RefreshTop();
}

void UIShopItemList::Label(const std::string& path, const std::string& text) const { SetTextAt(*this, path, text); }

void UIShopItemList::Initialize() {
    Label("Title", StringLoader::GetString("S_SHOP_PANEL_02"));
    Label("Buy/Text", StringLoader::GetString("S_SHOP_BUTTON_01"));
    Label("Buy/SoldOut", StringLoader::GetString("S_SHOP_BUTTON_02"));
    // Cleared first so that a repeated call does not list the same cards twice.
    items_.clear();
    if (Transform* grid = transform().Find("Items"))
        for (Transform* c : grid->children())
            if (auto* item = c->gameObject().GetComponent<UIShopItem>()) items_.push_back(item);
    // Rows of product type 0 fill the cards in table order. Rows beyond the last card are dropped,
    // and cards left over are emptied: with 6 cards and 4 rows, cards 4 and 5 are hidden.
    size_t next = 0;
    if (TableManager* t = TableManager::Instance())
        for (const auto& [key, row] : t->PetshopList.m_Data)
            if (row->m_ProductType == 0 && next < items_.size()) items_[next++]->Setup(*row);
    for (size_t i = next; i < items_.size(); ++i) items_[i]->SetEmpty();
    // The index is captured by value, so each button keeps its own position after the loop ends.
    for (size_t i = 0; i < items_.size(); ++i)
        if (auto* b = items_[i]->GetComponent<Button>()) b->onClick = [this, i] { SelectElement(static_cast<int>(i)); };
    if (auto* b = ui::FindPart<Button>(*this, "Buy")) b->onClick = [this] { Buy(); };
    SetButtonOff(false);
    // Starts with the first card selected; if that card is empty, SelectElement returns without
    // selecting.
    SelectElement(0);
}

void UIShopItemList::Refresh() {
    // The items go first, because SelectElement reads the full state they cache.
    for (UIShopItem* i : items_) i->Refresh();
    if (selectedItemIndex >= 0) SelectElement(selectedItemIndex);
}

void UIShopItemList::SetButtonOff(bool value) { Activate(*this, "Buy/Off", value); }
bool UIShopItemList::buyOff() const { return ActiveAt(*this, "Buy/Off"); }
bool UIShopItemList::soldOutShown() const { return ActiveAt(*this, "Buy/SoldOut"); }

void UIShopItemList::SelectElement(int index) {
    // Rejects empty cards as well as bad indices, leaving the current selection untouched.
    if (index < 0 || index >= static_cast<int>(items_.size()) || items_[index]->IsEmpty()) return;
    // Sounds only when the selection moves, so repeating the current index from Refresh or Confirm
    // stays silent.
    if (index != selectedItemIndex) PlaySE(SE::MENU_BUTTON_CLICK);
    UIShopItem& item = *items_[index];
    Label("Buy/Cost/Price", std::to_string(item.Select()));
    SpriteAt(*this, "Detail/Thumb", item.SetIcon());
    // Either reason turns the button off, but they look different: a full item swaps its cost for
    // the sold-out label, while too few coins leave the cost visible.
    const bool full = item.IsFull(), shortCoins = !item.IsCanBuy();
    SetButtonOff(full || shortCoins);
    Activate(*this, "Buy/Cost", !full);
    Activate(*this, "Buy/SoldOut", full);
    auto [name, detail] = item.GetDescription();
    Label("Detail/Name", name);
    Label("Detail/Detail", detail);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (i != index) items_[i]->Deselect();
    // Stored last, since the sound check above needs the earlier index.
    selectedItemIndex = index;
}

void UIShopItemList::Buy() {
    if (selectedItemIndex < 0 || selectedItemIndex >= static_cast<int>(items_.size())) return;
    UIShopItem& item = *items_[selectedItemIndex];
    // The button still reacts while it looks off; a refused press gets the denied sound and no
    // popup.
    if (item.IsEmpty() || !item.IsCanBuy() || item.IsFull()) {
        PlaySE(SE::MENU_BUTTON_DENIED);
        return;
    }
    auto [name, detail] = item.GetDescription();
    if (PopupManager* p = Popups())
        p->ShowShopPopup(item.SetIcon(), name, detail, std::to_string(item.itemPrice), StringLoader::GetString("UI_MENU_24"),
                         [this] { Confirm(); }, StringLoader::GetString("UI_MENU_25"));
}

// Runs from the popup's button, some time after Buy made its checks, so the selection, coins and
// stock are tested again before anything is spent.
void UIShopItemList::Confirm() {
    if (selectedItemIndex < 0 || selectedItemIndex >= static_cast<int>(items_.size())) return;
    UIShopItem& item = *items_[selectedItemIndex];
    if (item.IsEmpty() || !item.IsCanBuy() || item.IsFull()) return;
    PlaySE(SE::PETSHOP_ITEM_BUY);
    Message("S_POPUP_17");
    item.Buy();
    // Selecting the same item again redraws the button from the new coins and count, so a pack
    // that has just become full or too dear turns off at once.
    SelectElement(selectedItemIndex);
}

// --- the tab ----------------------------------------------------------------------------------

void UINewHamsterPanel::Load(JsonReader& in) { in.Read("layout", layout_); }

void UINewHamsterPanel::Awake() {
    // The layout is built before the searches so that they can find the parts it adds. The
    // searches include inactive children.
    ui::BuildLayout<UIShopNewHamster>(*this, layout_);
    newHamster_ = gameObject().GetComponentInChildren<UIShopNewHamster>(true);
    itemList_ = gameObject().GetComponentInChildren<UIShopItemList>(true);
    gacha_ = gameObject().GetComponentInChildren<UIGachaMovie>(true);
    // The movie stays hidden until its Setup activates it for a draw.
    if (UIGachaMovie* g = gacha_.Get()) g->gameObject().SetActive(false);
}

// The first enable does the full setup; later ones just refresh, because coins and owned slots may
// have changed while the tab was closed.
void UINewHamsterPanel::OnEnable() {
    if (!initialized_) return Initialize();
    if (UIShopNewHamster* g = newHamster_.Get()) g->Refresh();
    if (UIShopItemList* l = itemList_.Get()) l->Refresh();
}

void UINewHamsterPanel::Initialize() {
    initialized_ = true;
    if (UIShopNewHamster* g = newHamster_.Get()) {
        // The shop gets the movie before it can be clicked; Busy and Draw both use it and accept
        // having none.
        g->SetGacha(gacha_.Get());
        g->Initialize();
    }
    if (UIShopItemList* l = itemList_.Get()) l->Initialize();
}

}  // namespace hamroll
