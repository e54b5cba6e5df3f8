/*
 * Builds the cards of the hamster and ball tables and turns the centred one into the player's
 * choice. A pressed card, an arrow or a fresh opening goes through SelectElement, which moves the
 * scroll view and calls Choose; a page change reported by the view calls Choose directly. Choose
 * sets arrows and highlights, then hands an owned card to the panel's Selected, an unowned one to
 * Hidden. Two numbers must not be mixed: the slot, a card's position in cards_, used for ownership
 * and the saved choice, and the unique index, the table key, used for rows and pictures.
 */
#include "game/ui/UIHamsterPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameData.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/save/SaveData.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
// Null while there is no GameData, so each caller tests the result before using it.
SaveData* Save() {
    GameData* d = GameData::Instance();
    return d ? d->Save() : nullptr;
}
TableManager* Tables() { return TableManager::Instance(); }
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A path that is not found is skipped silently, so a template may leave out an arrow or a gauge's
// special image.
void Activate(Component& self, const std::string& path, bool on) {
    if (Transform* t = self.transform().Find(path)) t->gameObject().SetActive(on);
}
}  // namespace

// --- gauges -----------------------------------------------------------------------------------

void UIGaugeElement::Load(JsonReader& in) {
    in.Read("onImage", onPath_);
    in.Read("specialImage", specialPath_);
}

// Off switches the whole icon off. Empty keeps the icon on with both images off, because neither
// comparison below matches it.
void UIGaugeElement::SetGaugeMode(GaugeMode mode) {
    mode_ = mode;
    gameObject().SetActive(mode != GaugeMode::Off);
    Activate(*this, onPath_, mode == GaugeMode::On);
    Activate(*this, specialPath_, mode == GaugeMode::Special);
}

// Only direct children count, and their order is the icon number that Setup compares with its
// value.
std::vector<UIGaugeElement*> UICharacterSelectIconController::Gauges() const {
    std::vector<UIGaugeElement*> out;
    for (Transform* c : transform().children())
        if (auto* g = c->gameObject().GetComponent<UIGaugeElement>()) out.push_back(g);
    return out;
}

// With five icons, value 3 and specialCount 1 give Special, On, On, Off, Off. A value above the
// number of icons shows them all; zero or a negative value hides them all.
void UICharacterSelectIconController::Setup(int value, int specialCount) {
    std::vector<UIGaugeElement*> gauges = Gauges();
    for (int i = 0; i < static_cast<int>(gauges.size()); ++i)
        gauges[i]->SetGaugeMode(i >= value         ? UIGaugeElement::GaugeMode::Off
                                : i < specialCount ? UIGaugeElement::GaugeMode::Special
                                                   : UIGaugeElement::GaugeMode::On);
}

// Counts by stored mode, not by what is active. A fresh icon's mode is On, so a row that Setup has
// not touched counts as fully shown.
int UICharacterSelectIconController::shown() const {
    int n = 0;
    for (UIGaugeElement* g : Gauges()) n += g->mode() != UIGaugeElement::GaugeMode::Off;
    return n;
}

// --- cards ------------------------------------------------------------------------------------

Image* UISelectElement::picture() const {
    Transform* t = transform().Find("Picture");
    return t ? t->gameObject().GetComponent<Image>() : nullptr;
}

void UISelectElement::Setup(int index, const std::string& sprite, const std::string& name, const std::string& description) {
    uniqueIndex_ = index;
    name_ = name;
    description_ = description;
    if (Image* p = picture()) p->SetSprite(sprite);
}

// The stored flag decides whether SetSelect may change the colour, so it has to be set before
// SetSelect is called.
void UISelectElement::SetAvailable(bool value) {
    available_ = value;
    if (Image* p = picture()) p->SetColor(value ? Color::White() : Color::Black());
}

void UISelectElement::SetSelect(bool value) {
    // An unowned card ignores selection and stays black even when it is centred.
    if (Image* p = picture(); p && available_) p->SetColor(value ? Color::White() : kGrey);
}

// --- the shared carousel ------------------------------------------------------------------------

void UISelectCarousel::Load(JsonReader& in) {
    in.Read("card", card_);
    in.Read("spacing", spacing);
}

void UISelectCarousel::SetText(const std::string& path, const std::string& text) const {
    if (Transform* t = transform().Find(path))
        if (auto* tx = t->gameObject().GetComponent<Text>()) tx->SetText(text);
}

std::string UISelectCarousel::nameShown() const {
    Transform* t = transform().Find("Name");
    Text* tx = t ? t->gameObject().GetComponent<Text>() : nullptr;
    return tx ? tx->text() : "";
}
std::string UISelectCarousel::descriptionShown() const {
    Transform* t = transform().Find("Description");
    Text* tx = t ? t->gameObject().GetComponent<Text>() : nullptr;
    return tx ? tx->text() : "";
}

void UISelectCarousel::Build() {
    // A second pass would add every card again.
    if (isStart) return;
    view_ = ui::FindPart<ScrollRect>(*this, "View");
    Transform* content = transform().Find("View/Content");
    if (auto* left = ui::FindPart<Button>(*this, "Left")) left->onClick = [this] { OnLeftButtonPressed(); };
    if (auto* right = ui::FindPart<Button>(*this, "Right")) right->onClick = [this] { OnRightButtonPressed(); };
    // Has to come before the Refresh at the end: the ball panel marks slot 0 as owned here, and
    // Refresh reads ownership.
    FirstShown();
    // This is a slot from the save and may lie outside the cards; SelectElement clamps it later.
    currentSelectedIndex = LastSelected();
    std::vector<int> all = AllIndex();
    // Without a content object no card is made, but the panel still counts as built; the later
    // methods cope with an empty cards_.
    for (size_t i = 0; i < all.size() && content; ++i) {
        GameObject* card = Templates::Instantiate(card_, content);
        auto* element = card ? card->GetComponent<UISelectElement>() : nullptr;
        // Stopping, rather than skipping, keeps i equal to the card's place in cards_, which the
        // position and the press handler both rely on.
        if (!element) break;
        // Cards sit in the middle of their cell: with a spacing of 440 the first three are at 220,
        // 660 and 1100. The authored height is kept.
        if (auto* rt = card->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({spacing * (static_cast<float>(i) + 0.5f), rt->anchoredPosition().y});
        std::string name, desc;
        if (TableManager* t = Tables()) {
            if (const auto* h = t->HamsterList.GetRow(all[i])) name = h->m_NameIndex, desc = h->m_DescIndex;
            if (const auto* b = t->BallList.GetRow(all[i])) name = b->m_NameIndex, desc = b->m_DescIndex;
        }
        // A card takes the focus too (keys and the pad walk the cards), and a press centres it.
        if (auto* b = card->GetComponent<Button>()) b->onClick = [this, i] { SelectElement(static_cast<int>(i)); };
        element->Setup(all[i], Picture(all[i]), StringLoader::GetString(name), StringLoader::GetString(desc));
        cards_.push_back(element);
    }
    // One cell per card made: three cards at 440 give a width of 1320, which ends half a cell
    // after the last card's centre at 1100.
    if (auto* rt = content ? content->gameObject().GetComponent<RectTransform>() : nullptr)
        rt->SetSizeDelta({spacing * static_cast<float>(cards_.size()), rt->sizeDelta().y});
    // A page is exactly one cell wide, so the page number is the slot. The handler calls Choose
    // and not SelectElement, which would start paging the view again from inside its own report.
    if (ScrollRect* v = view_.Get()) {
        v->pageSize = static_cast<float>(spacing);
        v->onPageChanged = [this](int page) { Choose(page); };
    }
    // Set before Refresh, which returns at once while this is false.
    isStart = true;
    Refresh();
}

// The first call builds and selects; later calls only go back to the saved slot. Since an unowned
// card is not saved, a panel left on one returns to the last owned choice.
void UISelectCarousel::Initialize() {
    Build();
    if (isStart) SelectElement(LastSelected());
}

// Reads ownership again, so a hamster or ball gained since the last opening loses its black tint.
// SetAvailable comes first because it resets the colour and sets the flag that SetSelect tests.
void UISelectCarousel::Refresh() {
    if (!isStart) return;
    for (size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->SetAvailable(Owned(static_cast<int>(i)));
        cards_[i]->SetSelect(static_cast<int>(i) == currentSelectedIndex);
    }
    // Going through SelectElement also renews the arrows, the texts and the panel's own stats.
    if (!cards_.empty()) SelectElement(currentSelectedIndex);
}

// Out-of-range slots are pulled to the nearest end: with five cards, 9 becomes 4 and -2 becomes 0.
// Choose is called here as well, so the choice does not depend on the view reporting a page
// change.
void UISelectCarousel::SelectElement(int index) {
    if (cards_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(cards_.size()) - 1);
    if (ScrollRect* v = view_.Get()) v->PageTo(index, true);
    Choose(index);
}

void UISelectCarousel::Choose(int index) {
    // Page numbers from the view arrive here unclamped, so one outside the cards is dropped.
    if (index < 0 || index >= static_cast<int>(cards_.size())) return;
    Activate(*this, "Left", index > 0);
    Activate(*this, "Right", index < static_cast<int>(cards_.size()) - 1);
    // Also moved for an unowned card; otherwise the arrows could not step past it.
    currentSelectedIndex = index;
    UISelectElement& card = *cards_[index];
    if (card.IsAvailable()) {
        SetText("Name", card.Name());
        SetText("Description", card.Description());
        for (size_t i = 0; i < cards_.size(); ++i) cards_[i]->SetSelect(static_cast<int>(i) == index);
        Selected(index, card);
    } else {
        // Owned cards all turn grey and the centred one stays black. Selected is not called, so
        // the save keeps the last owned choice.
        for (UISelectElement* c : cards_) c->SetSelect(false);
        Hidden();
    }
}

void UISelectCarousel::OnLeftButtonPressed() {
    if (currentSelectedIndex > 0) SelectElement(currentSelectedIndex - 1);
}
void UISelectCarousel::OnRightButtonPressed() {
    if (currentSelectedIndex + 1 < static_cast<int>(cards_.size())) SelectElement(currentSelectedIndex + 1);
}

void UISelectCarousel::Update() {
    // The centred card grows to full size, the others shrink back.
    ScrollRect* v = view_.Get();
    if (!v) return;
    // The share of the remaining gap closed in this frame: about 0.17 at 60 frames a second. The
    // clamp makes a frame of 0.1 seconds or longer land on the goal instead of overshooting it.
    float t = std::clamp(Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < cards_.size(); ++i) {
        // Offset 0 centres card 0 and each further cell centres the next. At offset 700 with a
        // spacing of 440, card 2 is 180 away, under half a cell, and grows to 1; card 1 is 260
        // away and shrinks to 0.85.
        float distance = std::fabs(static_cast<float>(i) * spacing - v->offset());
        float goal = distance < spacing * 0.5f ? 1.0f : 0.85f;
        Vector3 s = cards_[i]->transform().localScale();
        float next = s.x + (goal - s.x) * t;
        cards_[i]->transform().SetLocalScale({next, next, 1});
    }
}

// --- hamsters ---------------------------------------------------------------------------------

int UICharacterSelectPanel::SpeedIcons(float maxSpeed) { return static_cast<int>((maxSpeed - speedGaugeMin) * 2.0f); }

// The row name is part of the path, as in "Stats/HP/Gauge"; a missing row gives null and the
// callers skip it.
UICharacterSelectIconController* UICharacterSelectPanel::Gauge(const char* row) const {
    Transform* t = transform().Find(std::string("Stats/") + row + "/Gauge");
    return t ? t->gameObject().GetComponent<UICharacterSelectIconController>() : nullptr;
}

// The position of a key in this list becomes its card's slot. Saved choices and ownership are kept
// by slot, so a change in the table's order makes them point at other hamsters.
std::vector<int> UICharacterSelectPanel::AllIndex() const {
    std::vector<int> out;
    if (TableManager* t = Tables())
        for (const auto& [key, row] : t->HamsterList.m_Data) out.push_back(key);
    return out;
}

std::string UICharacterSelectPanel::Picture(int uniqueIndex) const {
    GameData* d = GameData::Instance();
    return d && d->HamsterLibrary ? d->HamsterLibrary->GetHamsterImage(uniqueIndex) : "";
}

// Takes the slot, not the table key. Without a save nothing is owned, and LastSelected falls back
// to slot 0.
bool UICharacterSelectPanel::Owned(int slot) const { return Save() && Save()->GetHamsterIndex(slot); }
int UICharacterSelectPanel::LastSelected() const { return Save() ? Save()->GetLastSelectedHamster() : 0; }

// The current hamster is stored by table key, the last choice by slot; swapping the two would pick
// the wrong hamster wherever key and position differ.
void UICharacterSelectPanel::Selected(int slot, UISelectElement& card) {
    GameData* d = GameData::Instance();
    if (d) d->SetCurrentHamsterIndex(card.UniqueIndex());
    // MainUI gives null while the menu itself is being made, so a choice made during that time
    // leaves the menu button's picture alone.
    if (d && d->HamsterLibrary)
        if (UIManager* ui = UIManager::Instance())
            if (MenuUIManager* menu = ui->MainUI())
                if (UIMenuButtons* b = menu->BottomMenu())
                    b->ChangeHamsterButtomImage(d->HamsterLibrary->GetHamsterButtonImage(card.UniqueIndex()));
    const Data_HamsterRow* row = Tables() ? Tables()->HamsterList.GetRow(card.UniqueIndex()) : nullptr;
    if (auto* g = Gauge("HP")) g->Setup(row ? row->m_MaxHP : 0, 0);
    if (auto* g = Gauge("Key")) g->Setup(row ? row->m_MaxHoldKey : 0, 0);
    // A speed of 11.4 gives 1.9 x 2 = 3.8, so three icons; 13.0 gives seven. A speed under 9.5
    // gives zero or less, which Setup shows as none.
    if (auto* g = Gauge("Speed")) g->Setup(row ? SpeedIcons(row->m_MaxSpeed) : 0, 0);
    if (SaveData* s = Save()) s->SetLastSelectedHamster(slot);
}

// Touches only what is on the screen; the current hamster and the saved slot stay as they were.
void UICharacterSelectPanel::Hidden() {
    SetText("Name", "???");
    SetText("Description", "");
    for (const char* row : {"HP", "Key", "Speed"})
        if (auto* g = Gauge(row)) g->Setup(0, 0);
}

// --- balls ------------------------------------------------------------------------------------

std::vector<int> UIBallSelectPanel::AllIndex() const {
    std::vector<int> out;
    if (TableManager* t = Tables())
        for (const auto& [key, row] : t->BallList.m_Data) out.push_back(key);
    return out;
}

std::string UIBallSelectPanel::Picture(int uniqueIndex) const {
    GameData* d = GameData::Instance();
    return d && d->OrbcaseLibrary ? d->OrbcaseLibrary->GetBallImage(uniqueIndex) : "";
}

bool UIBallSelectPanel::Owned(int slot) const { return Save() && Save()->GetBallIndex(slot); }
int UIBallSelectPanel::LastSelected() const { return Save() ? Save()->GetLastSelectedBall() : 0; }

// Runs once, from Build. Marking slot 0 as owned guarantees that a player with a save has a ball
// to choose.
void UIBallSelectPanel::FirstShown() {
    if (SaveData* s = Save()) s->SetBallIndex(0, true);
    for (const char* row : {"HP", "Key", "Speed"}) SetText(std::string("Stats/") + row + "/Value", "0");
}

// Same split as for the hamsters: table key to GameData, slot to the save. A key without a row
// shows zeros.
void UIBallSelectPanel::Selected(int slot, UISelectElement& card) {
    if (GameData* d = GameData::Instance()) d->SetCurrentBallIndex(card.UniqueIndex());
    const Data_BallRow* row = Tables() ? Tables()->BallList.GetRow(card.UniqueIndex()) : nullptr;
    SetText("Stats/HP/Value", std::to_string(row ? row->m_HPUp : 0));
    SetText("Stats/Key/Value", std::to_string(row ? row->m_KeyUp : 0));
    SetText("Stats/Speed/Value", std::to_string(row ? row->m_SpeedUp : 0));
    if (SaveData* s = Save()) s->SetLastSelectedBall(slot);
}

void UIBallSelectPanel::Hidden() {
    for (const char* path : {"Name", "Description", "Stats/HP/Value", "Stats/Key/Value", "Stats/Speed/Value"}) SetText(path, "?");
}

// --- the tab ----------------------------------------------------------------------------------

void UIHamsterPanel::Load(JsonReader& in) { in.Read("layout", layout_); }

// The layout is built first because the panel and button searches below look among the children it
// creates.
void UIHamsterPanel::Awake() {
    ui::BuildLayout<UICharacterSelectPanel>(*this, layout_);
    hamsters_ = gameObject().GetComponentInChildren<UICharacterSelectPanel>(true);
    balls_ = gameObject().GetComponentInChildren<UIBallSelectPanel>(true);
    if (auto* b = transform().Find("Layout/Switch/Hamster") ? ui::FindPart<Button>(*this, "Layout/Switch/Hamster") : nullptr)
        b->onClick = [this] { ToggleMenu(0); };
    if (auto* b = transform().Find("Layout/Switch/Ball") ? ui::FindPart<Button>(*this, "Layout/Switch/Ball") : nullptr)
        b->onClick = [this] { ToggleMenu(1); };
}

// Labels are looked up again at each opening, so they follow the current language. The panels' own
// Refresh does nothing until they are built; ToggleMenu then builds the hamsters, while the balls
// wait for the first switch to them.
void UIHamsterPanel::Refresh() {
    for (const auto& [path, key] : {std::pair{"Layout/Switch/Hamster/Text", "UI_MENU_10"}, std::pair{"Layout/Switch/Ball/Text", "UI_MENU_09"}})
        if (Transform* t = transform().Find(path))
            if (auto* tx = t->gameObject().GetComponent<Text>()) tx->SetText(StringLoader::GetString(key));
    if (UICharacterSelectPanel* h = hamsters_.Get()) h->Refresh();
    if (UIBallSelectPanel* b = balls_.Get()) b->Refresh();
    ToggleMenu(0);
}

// The chosen panel is switched on before Initialize, so its cards are built and selected under an
// active object.
void UIHamsterPanel::ToggleMenu(int index) {
    UICharacterSelectPanel* h = hamsters_.Get();
    UIBallSelectPanel* b = balls_.Get();
    if (h) h->gameObject().SetActive(index == 0);
    if (b) b->gameObject().SetActive(index != 0);
    if (index == 0 && h) h->Initialize();
    if (index != 0 && b) b->Initialize();
}

}  // namespace hamroll
