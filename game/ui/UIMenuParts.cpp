/*
 * Drives the main menu's background, top bar, tabs and panels, which read their child paths from
 * templates and look the parts up later. A tab press goes through UIMenuButtons::ControlChange,
 * which passes the chosen tab to MenuUIManager, clears that tab's "new" flag and records the index
 * that Update steers the highlight by. The top bar polls the save for seeds while coins wait for
 * an explicit Refresh. A panel either hands its work to a UIStageSelectPanel on the same object or
 * keeps a chosen act itself and starts it through SceneChanger. The save, popup layer and
 * singletons are fetched again at each use and checked for null, so nothing here holds on to them.
 */
#include "game/ui/UIMenuParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/services/GameServices.h"
#include "engine/services/GameServicesClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/MathExtension.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIStageSelect.h"

namespace hamroll {

namespace {
// Indexed by the MenuFlow value, so the order must match the enum. The bound 5 in MenuFlowName and
// ParseMenuFlow has to grow along with this list.
constexpr const char* kFlowNames[] = {"CharaSelect", "NewCharacter", "StageSelect", "Ranking", "Option"};

// Null while there is no GameData; callers then skip their save-dependent work.
SaveData* Save() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
void PlaySE(SoundLibrary::SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, se);
}
// An empty reference is passed over, so a template may leave out a label.
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
}
// A missing or empty "flow" keeps the value the component already has. Only a name that matches no
// tab is reported as a load failure.
void ReadFlow(JsonReader& in, MenuFlow& flow) {
    std::string name;
    if (in.Read("flow", name) && !name.empty() && !ParseMenuFlow(name, flow))
        in.Fail("flow", "unknown tab \"" + name + "\"");
}
}  // namespace

const char* MenuFlowName(MenuFlow flow) {
    int i = static_cast<int>(flow);
    return i >= 0 && i < 5 ? kFlowNames[i] : "?";
}

// The match is exact, case included. When nothing matches, out is left untouched, which ReadFlow
// relies on to keep its default.
bool ParseMenuFlow(const std::string& name, MenuFlow& out) {
    for (int i = 0; i < 5; ++i)
        if (name == kFlowNames[i]) {
            out = static_cast<MenuFlow>(i);
            return true;
        }
    return false;
}

// --- background -------------------------------------------------------------------------------

void UIMenuBackground::Load(JsonReader& in) {
    in.Read("backgroundPreset", backgroundPreset);
    in.Read("image", imagePath_);
}

void UIMenuBackground::SetBackground(BackgroundType type) {
    // Looked up on first use and tried again on each call for as long as it is not found.
    if (!image_) image_ = ui::FindPart<Image>(*this, imagePath_);
    size_t i = static_cast<size_t>(type);
    // Returning before current_ is set keeps current() in step with the picture shown. With three
    // presets, Ranking (4) changes neither.
    if (i >= backgroundPreset.size()) return;
    current_ = type;
    if (Image* image = image_.Get()) image->SetSprite(backgroundPreset[i]);
}

// --- top bar ----------------------------------------------------------------------------------

void UITopMenu::Load(JsonReader& in) {
    in.Read("coinLeftText", coinPath_);
    in.Read("seedLeftText", seedPath_);
    in.Read("seedTimerText", timerPath_);
    in.Read("seedLeftGroup", groupPath_);
    in.Read("achievementButton", achievementPath_);
}

void UITopMenu::Resolve() {
    if (resolved_) return;
    // Set before the lookups, so they run once only; a part that was not found stays empty, and
    // the code using it must allow for that.
    resolved_ = true;
    CoinLeftText_ = ui::FindPart<Text>(*this, coinPath_);
    SeedLeftText_ = ui::FindPart<Text>(*this, seedPath_);
    SeedTimerText_ = ui::FindPart<Text>(*this, timerPath_);
    seedLeftGroup_ = ui::FindPart<CanvasGroup>(*this, groupPath_);
    if (auto* b = ui::FindPart<Button>(*this, achievementPath_)) b->onClick = [this] { GetAchievement(); };
}

void UITopMenu::OnEnable() { StartCheck(); }

void UITopMenu::StartCheck() {
    Resolve();
    // The old loop is stopped first, because this runs at every enable and a second loop would
    // otherwise run beside it.
    if (loop_) StopSequence(loop_);
    loop_ = StartSequence(CheckLoop());
}

Sequence UITopMenu::CheckLoop() {
    for (;;) {
        CheckSeed();
        co_await WaitSeconds(0.5f);
    }
}

std::string UITopMenu::CoinText() const { return CoinLeftText_ ? CoinLeftText_->text() : ""; }
std::string UITopMenu::SeedText() const { return SeedLeftText_ ? SeedLeftText_->text() : ""; }
std::string UITopMenu::TimerText() const { return SeedTimerText_ ? SeedTimerText_->text() : ""; }

// Run by CheckLoop on each pass. It touches the seed count and timer only; the coin text changes
// in Refresh.
void UITopMenu::CheckSeed() {
    SaveData* save = Save();
    if (!save) return;
    if (CanvasGroup* g = seedLeftGroup_.Get()) g->alpha = 1;
    SetText(SeedTimerText_, save->GetSeed() == Constant::MaxSeed ? std::string("MAX")
                                                                  : MathExtension::SecondsToMinute(save->GetSeedTime()));
    SetText(SeedLeftText_, std::to_string(save->GetSeed()));
}

void UITopMenu::Refresh() {
    Resolve();
    SaveData* save = Save();
    if (!save) return;
    SetText(CoinLeftText_, std::to_string(save->GetCoin()));
    SetText(SeedLeftText_, std::to_string(save->GetSeed()));
}

// The debug case comes first and ends in a popup, so a debug session never reaches the game
// service from this button.
void UITopMenu::GetAchievement() {
    PopupManager* popups = Popups();
    GameData* data = GameData::Instance();
    if (data && data->IsDebug) {
        if (popups) popups->ShowDefaultPopup(StringLoader::GetString("S_FORTEST"), StringLoader::GetString("UI_MENU_19"));
        return;
    }
    GameServicesClient& client = GameServices::Client();
    if (client.IsLocalUserAuthenticated()) {
        PlaySE(SoundLibrary::SE::MENU_BUTTON_CLICK);
        client.ShowAchievementsUI();
        return;
    }
    AskGameServicesSignIn();
}

void AskGameServicesSignIn() {
    PlaySE(SoundLibrary::SE::MENU_BUTTON_DENIED);
    UITopMenu::AskSignIn();
}

void UITopMenu::AskSignIn() {
    PopupManager* popups = Popups();
    if (!popups) return;
    std::string detail = StringLoader::GetString("S_POPUP_2");
    std::string service = StringLoader::GetString(Application::platform() == RuntimePlatform::Android ? "S_MISC_1" : "S_MISC_2");
    // Only the first "{0}" is replaced, 3 being its length: in "To {0}?" it is found at 3 and the
    // service name takes its place. A text without the mark is shown as it is.
    if (size_t i = detail.find("{0}"); i != std::string::npos) detail.replace(i, 3, service);
    popups->ShowDefaultPopup(detail, StringLoader::GetString("UI_MENU_24"), [] { UITopMenu::Login(); },
                             StringLoader::GetString("UI_MENU_25"));
}

void UITopMenu::Login() {
    // The callback captures nothing and looks GameData up when the answer arrives, so it does not
    // depend on the top bar or on GameData still being there.
    GameServices::Client().AuthenticateLocalUser([](bool success) {
        if (GameData* data = GameData::Instance())
            data->UserName = success ? GameServices::Client().LocalUserName() : std::string("LOGIN FAILED");
    });
}

// --- tabs -------------------------------------------------------------------------------------

const char* UIMenuButtonElement::FlowText(MenuFlow flow) {
    switch (flow) {
        case MenuFlow::CharaSelect: return "UI_MENU_10";
        case MenuFlow::NewCharacter: return "UI_MENU_11";
        case MenuFlow::StageSelect: return "UI_MENU_12";
        case MenuFlow::Ranking: return "UI_MENU_13";
        default: return "UI_MENU_35";
    }
}

void UIMenuButtonElement::Load(JsonReader& in) {
    ReadFlow(in, flow);
    in.Read("buttonText", textPath_);
    in.Read("newIcon", newPath_);
}

void UIMenuButtonElement::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    buttonText_ = ui::FindPart<Text>(*this, textPath_);
    newIcon_ = ui::FindObjectPart(*this, newPath_);
}

void UIMenuButtonElement::Refresh() {
    Resolve();
    SetText(buttonText_, StringLoader::GetString(FlowText(flow)));
    SaveData* save = Save();
    // Without a save the marker is hidden.
    if (GameObject* icon = newIcon_.Get()) icon->SetActive(save && save->GetNewMenu(static_cast<int>(flow)));
}

void UIMenuButtonElement::SetNew(bool value) {
    // The flag goes into the save first, since Refresh reads it back from there to set the marker.
    if (SaveData* save = Save()) save->SetNewMenu(static_cast<int>(flow), value);
    Refresh();
}

bool UIMenuButtonElement::IsNewShown() const { return newIcon_ && newIcon_->activeSelf(); }
std::string UIMenuButtonElement::Label() const { return buttonText_ ? buttonText_->text() : ""; }

void UIMenuButtons::Load(JsonReader& in) {
    in.Read("highlight", highlightPath_);
    in.Read("hamsterImage", hamsterPath_);
}

void UIMenuButtons::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    elements_.clear();
    for (UIMenuButtonElement* e : gameObject().GetComponentsInChildren<UIMenuButtonElement>(true)) {
        elements_.emplace_back(e);
        // The tab is captured by value here, so changing an element's flow afterwards would not
        // change what its button opens. The one-argument ControlChange plays the click sound.
        if (auto* b = e->GetComponent<Button>()) b->onClick = [this, flow = e->Type()] { ControlChange(flow); };
    }
    highlight_ = ui::FindPart<RectTransform>(*this, highlightPath_);
    HamsterImage_ = ui::FindPart<Image>(*this, hamsterPath_);
}

// Gives the first element with this tab, or null. The list is filled by Resolve, so before that
// the answer is always null.
UIMenuButtonElement* UIMenuButtons::Element(MenuFlow flow) const {
    for (const auto& e : elements_)
        if (e && e->Type() == flow) return e.Get();
    return nullptr;
}

void UIMenuButtons::ControlChange(MenuFlow type, bool isSound) {
    Resolve();
    // Leaves before the sound and before menuIndex_ changes, so a press under an open popup has no
    // effect at all.
    if (PopupManager* p = Popups(); p && p->IsPopupOpened()) return;
    if (isSound) PlaySE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (UIManager* ui = UIManager::Instance())
        if (MenuUIManager* menu = ui->MainUI()) menu->ControlChange(type);
    SaveData* save = Save();
    // The flag is written only if it is set, which spares the save a needless change on ordinary
    // tab presses.
    if (UIMenuButtonElement* e = Element(type); e && save && save->GetNewMenu(static_cast<int>(type))) e->SetNew(false);
    menuIndex_ = static_cast<int>(type);
}

void UIMenuButtons::SetNew(MenuFlow flow, bool value) {
    Resolve();
    if (UIMenuButtonElement* e = Element(flow)) e->SetNew(value);
}

void UIMenuButtons::Refresh() {
    Resolve();
    for (const auto& e : elements_)
        if (e) e->Refresh();
}

void UIMenuButtons::ChangeHamsterButtomImage(const std::string& sprite) {
    Resolve();
    if (Image* i = HamsterImage_.Get()) i->SetSprite(sprite);
}

void UIMenuButtons::Update() {
    // The highlight glides under the chosen tab.
    RectTransform* h = highlight_.Get();
    // menuIndex_ is -1 until the first ControlChange; until then there is no target and the
    // highlight keeps its authored place.
    UIMenuButtonElement* e = menuIndex_ >= 0 ? Element(static_cast<MenuFlow>(menuIndex_)) : nullptr;
    auto* target = e ? e->GetComponent<RectTransform>() : nullptr;
    if (!h || !target) return;
    Vector2 p = h->anchoredPosition();
    float goal = target->anchoredPosition().x;
    // The share of the remaining distance covered this frame, in unscaled time. At 1/60 s it is
    // about 0.23; the cap at 1 stops a frame longer than about 0.07 s from overshooting the tab.
    float k = std::min(1.0f, Time::unscaledDeltaTime() * 14.0f);
    // From x 0 towards 100 with k 0.23 the highlight moves to 23, then to about 41, slowing as it
    // nears. Within 0.5 it lands exactly on the goal, which such an approach would otherwise only
    // creep towards. The y value is kept.
    h->SetAnchoredPosition({std::fabs(goal - p.x) < 0.5f ? goal : p.x + (goal - p.x) * k, p.y});
}

// --- panels -----------------------------------------------------------------------------------

void UIMenuPanel::Load(JsonReader& in) {
    ReadFlow(in, flow);
    in.Read("card", cardPath_);
    in.Read("start", startPath_);
    in.Read("selectedFrame", framePath_);
}

void UIMenuPanel::Awake() {
    // The paths have no defaults, so a panel whose template names no card, start button or frame
    // gets none of this wiring.
    if (!cardPath_.empty())
        if (auto* b = ui::FindPart<Button>(*this, cardPath_)) b->onClick = [this] { SelectAct(1); };
    if (!startPath_.empty())
        if (auto* b = ui::FindPart<Button>(*this, startPath_)) b->onClick = [this] { StartSelected(); };
    if (!framePath_.empty()) selectedFrame_ = ui::FindObjectPart(*this, framePath_);
}

void UIMenuPanel::Refresh() {
    if (flow != MenuFlow::StageSelect) return;
    if (auto* stages = GetComponent<UIStageSelectPanel>()) {
        stages->Refresh();
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        if (MenuUIManager* menu = ui->MainUI())
            if (UIMenuBackground* bg = menu->Background()) bg->SetBackground(UIMenuBackground::BackgroundType::MapSelectNormal);
    // Choosing the same act again makes no sound and only brings the frame in line: hidden at 0,
    // shown from 1 up.
    SelectAct(selectedAct_);
}

// With the world carousel on the panel, the menu tutorial's steps go to its act popup: the
// world card opens world 1's acts, act 1 is chosen, then started.
void UIMenuPanel::SelectAct(int act) {
    if (auto* stages = GetComponent<UIStageSelectPanel>()) {
        // 0 or less opens the act popup, and 1 or more marks the tutorial act in it, whatever the
        // number.
        if (act <= 0) stages->OpenTutorialPopup();
        else stages->ActiveTutorialAct();
        selectedAct_ = act;
        return;
    }
    if (act != selectedAct_) PlaySE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    selectedAct_ = act;
    if (GameObject* f = selectedFrame_.Get()) f->SetActive(act > 0);
}

void UIMenuPanel::StartSelected() {
    if (auto* stages = GetComponent<UIStageSelectPanel>()) {
        stages->StartTutorialAct();
        return;
    }
    SceneChanger* changer = SceneChanger::Instance();
    GameData* data = GameData::Instance();
    if (!changer || !data || changer->IsDuringMoveScene()) return;
    // Starting with nothing chosen falls back to act 1, so the cast to StageType below never gets
    // 0.
    if (selectedAct_ <= 0) SelectAct(1);
    PlaySE(SoundLibrary::SE::MENU_BUTTON_OK);
    // The stage choice is put into GameData before MoveScene is called, so it is already in place
    // when the move to the game begins.
    data->CurrentWorld = WorldType::World1;
    data->CurrentStage = static_cast<StageType>(selectedAct_);
    data->IsTutorial = false;
    data->CurrentItemIndex = -1;
    if (SaveData* save = data->Save()) save->Save();
    changer->MoveScene(SceneChanger::SceneFlow::Game);
}

}  // namespace hamroll
