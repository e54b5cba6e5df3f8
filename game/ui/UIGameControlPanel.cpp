/*
 * Opens the popups that interrupt or end a run and keeps the flags that stop them from opening
 * twice. StartInitialize resets those flags for a new run; StageClear and GameOver set theirs,
 * take away the pause button and hide the boss gauge and status panel. A pause can come from the
 * button, from the back press polled in Update or from a change of window focus, and all three end
 * in Pause. Resurrected undoes the game-over state so that play can go on.
 */
#include "game/ui/UIGameControlPanel.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/player/Player.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIGameOverPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPausePopup.h"
#include "game/ui/UISound.h"
#include "game/ui/UIStageClearPopup.h"
#include "game/ui/UIStatusPanel.h"
#include "game/ui/UITutorialGuide.h"

namespace hamroll {

namespace {
void HideBossAndStatus() {
    if (auto* boss = GameUIManager::CurrentBoss()) boss->HideGauge();
    if (auto* status = GameUIManager::CurrentStatus()) status->Hide();
}

// Instantiates the template under the popup layer and leaves it inactive until its caller shows
// it. The result is empty when the layer or the template is missing, or when the object has no T,
// so callers test it before use.
template <class T> Ref<T> MakePopup(const char* name) {
    UIManager* ui = UIManager::Instance();
    PopupManager* layer = ui ? ui->Popup() : nullptr;
    if (!layer || !Templates::Get(name)) {
        Log::Error("ui: popup template \"", name, "\" not found");
        return {};
    }
    GameObject* object = Templates::Instantiate(name, &layer->transform());
    T* popup = object ? object->GetComponent<T>() : nullptr;
    if (object) object->SetActive(false);
    return popup;
}
}  // namespace

void UIGameControlPanel::Load(JsonReader& in) { in.Read("pauseButton", pausePath_); }

void UIGameControlPanel::FindPauseButton() {
    // Does nothing once the button is held, so StartInitialize can call it for each run. An empty
    // path means a panel without a pause button.
    if (!pauseButton_ && !pausePath_.empty())
        if (Transform* t = transform().Find(pausePath_))
            if ((pauseButton_ = t->gameObject().GetComponent<Button>()))
                pauseButton_->onClick = [this] { Pause(); };
}

UIPausePopup* UIGameControlPanel::PausePopup() {
    if (!pausePopup_) pausePopup_ = MakePopup<UIPausePopup>("UIPausePopup");
    return pausePopup_.Get();
}
UIGameOverPopup* UIGameControlPanel::GameOverPopup() {
    if (!gameOverPopup_) gameOverPopup_ = MakePopup<UIGameOverPopup>("UIGameOverPopup");
    return gameOverPopup_.Get();
}
UIStageClearPopup* UIGameControlPanel::ClearPopup() {
    if (!clearPopup_) clearPopup_ = MakePopup<UIStageClearPopup>("UIStageClearPopup");
    return clearPopup_.Get();
}

// The argument is ignored: losing and regaining the foreground both ask for a pause, and the
// second request ends in Pause because the popup is already open.
void UIGameControlPanel::OnApplicationPause(bool) {
    if (!visible_ || stageClearShown_ || gameOverShown_) return;
    if (GameCtrl* ctrl = GameCtrl::Current(); ctrl && ctrl->IsQuitOrRestart()) return;
    if (SceneChanger* sc = SceneChanger::Instance(); sc && sc->IsDuringMoveScene()) return;
    Pause();
}

void UIGameControlPanel::Update() {
    // Hidden (a tutorial guide has play frozen under its lines): no pause either.
    if (!visible_ || !pauseButtonVisible_ || IsPause() || UIManager::IsInputTaken()) return;
    UIManager* ui = UIManager::Instance();
    // While another popup is open, the back press is left to it.
    if (ui && ui->Popup() && ui->Popup()->IsPopupOpened()) return;
    if (!UIPopupBase::BackPressed()) return;
    UIPopupBase::TakeBack();  // the same press must not close the popup it opens
    Pause();
}

void UIGameControlPanel::StartInitialize() {
    FindPauseButton();
    SetPauseButtonVisible(true);
    stageClearShown_ = false;
    gameOverShown_ = false;
    // These go through the stored references, not PausePopup() and its siblings, because those
    // would create the popups just to hide them.
    if (auto* p = pausePopup_.Get(); p && p->IsShow()) p->Hide();
    if (auto* p = gameOverPopup_.Get(); p && p->IsShow()) p->Hide();
    if (auto* p = clearPopup_.Get(); p && p->IsShow()) p->Hide();
}

void UIGameControlPanel::Pause() {
    if (IsPause()) return;
    UIPausePopup* popup = PausePopup();
    if (!popup) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    popup->Open();
}

bool UIGameControlPanel::IsPause() const { return pausePopup_ && pausePopup_->IsPause(); }

void UIGameControlPanel::SetPauseButtonVisible(bool value) {
    // The flag is kept even when no button was found, since Update reads it to decide whether a
    // back press may pause.
    pauseButtonVisible_ = value;
    if (Button* b = pauseButton_.Get()) b->gameObject().SetActive(value);
}

void UIGameControlPanel::Resurrected() {
    gameOverShown_ = false;
    SetPauseButtonVisible(true);
}

void UIGameControlPanel::Hide() {
    // Hiding sets just the alpha, so the object stays active and Update may still run; visible_ is
    // what blocks back presses and focus pauses meanwhile.
    visible_ = false;
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = 0;
}
void UIGameControlPanel::Show() {
    visible_ = true;
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = 1;
}

void UIGameControlPanel::StageClear() {
    if (stageClearShown_) return;  // a run is scored once
    stageClearShown_ = true;
    UITutorialGuide::HideShown();
    if (UIStageClearPopup* popup = ClearPopup()) popup->Show();
    SetPauseButtonVisible(false);
    HideBossAndStatus();
    GameCtrl* ctrl = GameCtrl::Current();
    if (Player* player = ctrl ? ctrl->GetPlayer() : nullptr) player->StageClear();
}

void UIGameControlPanel::GameOver() {
    // A second death report is ignored until Resurrected or StartInitialize clears the flag.
    if (gameOverShown_) return;
    GameCtrl* ctrl = GameCtrl::Current();
    if (StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr) stat->PauseTime();
    gameOverShown_ = true;
    if (UIGameOverPopup* popup = GameOverPopup()) popup->Show();
    SetPauseButtonVisible(false);
    HideBossAndStatus();
}

}  // namespace hamroll
