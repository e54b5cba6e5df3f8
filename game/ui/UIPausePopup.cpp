/*
 * Runs the pause menu and stops the game under it through the global time scale: 0 in OnShow, back
 * to 1 in OnHide unless a quit or restart is under way. Restart and Quit ask first, and a yes sets
 * isClicked_, which makes Back, Restart and Quit do nothing until the next OnShow clears it. The
 * button layout is chosen anew on each showing, since adventure stages have no restart.
 */
#include "game/ui/UIPausePopup.h"

#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISimplifiedOption.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
bool IsTutorial() { return GameData::Instance() && GameData::Instance()->IsTutorial; }
bool IsAdventure() { return GameData::Instance() && GameData::Instance()->CurrentStage == StageType::Adventure; }

// Asks with the default popup: `detail` (with the "progress is lost" note outside the tutorial),
// yes runs `onYes`.
void Confirm(const char* tutorialDetail, const char* detail, std::function<void()> onYes) {
    UIManager* ui = UIManager::Instance();
    PopupManager* popup = ui ? ui->Popup() : nullptr;
    if (!popup) return;
    std::string text = IsTutorial() ? StringLoader::GetString(tutorialDetail)
                                    : StringLoader::GetString(detail) + " " + StringLoader::GetString("S_POPUP_26");
    popup->ShowDefaultPopup(text, StringLoader::GetString("UI_MENU_24"), std::move(onYes),
                            StringLoader::GetString("UI_MENU_25"), [] {});
}
}  // namespace

void UIPausePopup::Awake() {
    ui::OnClick<Button>(*this, "Window/Continue", [this] { Back(); });
    ui::OnClick<Button>(*this, "Window/Options", [this] { Option(); });
    ui::OnClick<Button>(*this, "Window/Restart", [this] { Restart(); });
    ui::OnClick<Button>(*this, "Window/Quit", [this] { Quit(); });
    // Keeps the authored positions before PlaceButtons moves anything. Offsets are applied to
    // these, not to the current positions, so repeated openings don't make the buttons drift.
    for (size_t i = 0; i < std::size(kButtons); ++i)
        if (RectTransform* rt = ButtonRect(kButtons[i])) buttonPlaces_[i] = rt->anchoredPosition();
}

RectTransform* UIPausePopup::ButtonRect(const char* path) const {
    Transform* t = transform().Find(path);
    return t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The adventure layout has no restart: the three buttons left close up around the same centre.
void UIPausePopup::PlaceButtons(bool adventure) {
    if (Transform* t = transform().Find("Window/Restart")) t->gameObject().SetActive(!adventure);
    const float gap = buttonPlaces_[2].y - buttonPlaces_[3].y;  // restart to quit
    // With buttons at y 150, 50, -50 and -150 the gap is 100: the first two drop to 100 and 0, the
    // hidden restart stays, and quit rises to -100, so the group is still centred on 0.
    const float shift[] = {-gap / 2, -gap / 2, 0, gap / 2};
    for (size_t i = 0; i < std::size(kButtons); ++i)
        if (RectTransform* rt = ButtonRect(kButtons[i]))
            rt->SetAnchoredPosition(buttonPlaces_[i] + Vector2{0, adventure ? shift[i] : 0});
}

// Refuses while a quit, restart or scene change is running, because showing the popup would set
// the time scale to 0 in the middle of it.
void UIPausePopup::Open() {
    GameCtrl* ctrl = GameCtrl::Current();
    if (ctrl && ctrl->IsQuitOrRestart()) return;
    if (SceneChanger* sc = SceneChanger::Instance(); sc && sc->IsDuringMoveScene()) return;
    Show();
}

void UIPausePopup::OnShow() {
    PlaceButtons(IsAdventure());
    GameUIManager::SetCurrentJoystickActive(false);
    if (auto* c = GameUIManager::CurrentControl()) c->SetPauseButtonVisible(false);
    isPause_ = true;
    Time::SetTimeScale(0);
    isClicked_ = false;
}

void UIPausePopup::OnHide() {
    GameUIManager::SetCurrentJoystickActive(true);
    if (auto* c = GameUIManager::CurrentControl()) c->SetPauseButtonVisible(true);
    isPause_ = false;
    GameCtrl* ctrl = GameCtrl::Current();
    // After a confirmed restart or quit the time scale is left alone here, so hiding the popup
    // does not set the stage moving again.
    if (!ctrl || !ctrl->IsQuitOrRestart()) Time::SetTimeScale(1);
}

void UIPausePopup::CheckBack() {
    if (!IsTop() || !BackPressed()) return;
    TakeBack();
    Back();
}

void UIPausePopup::Back() {
    if (isClicked_) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    Time::SetTimeScale(1);
    Hide();
}

// The flag is set only inside the yes action, so answering no leaves the menu usable. GameCtrl is
// told before Hide, because OnHide asks it whether a restart is under way.
void UIPausePopup::Restart() {
    if (isClicked_) return;
    Confirm("S_POPUP_24", "S_POPUP_24", [this] {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
        isClicked_ = true;
        if (GameCtrl* c = GameCtrl::Current()) c->Restart();
        Hide();
    });
}

// The tutorial has its own quit question; elsewhere another text is used with the lost-progress
// note added. The order inside the yes action matters as in Restart.
void UIPausePopup::Quit() {
    if (isClicked_) return;
    Confirm("S_POPUP_23", "S_POPUP_25", [this] {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
        isClicked_ = true;
        if (GameCtrl* c = GameCtrl::Current()) c->Quit();
        Hide();
    });
}

// Opens the options without hiding this popup, so OnHide does not run and time is not restarted
// from here.
void UIPausePopup::Option() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    UIManager* ui = UIManager::Instance();
    PopupManager* layer = ui ? ui->Popup() : nullptr;
    if (auto* options = layer ? layer->FindOrMake<UISimplifiedOption>(UISimplifiedOption::TemplateName) : nullptr) options->Show();
}

}  // namespace hamroll
