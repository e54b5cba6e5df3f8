/*
 * Shows and hides popup windows and lets at most one of them answer a back press. Show and Hide
 * keep the object's active flag, its entry in the popup manager's stack and the derived OnShow or
 * OnHide in step. Each frame Update runs CheckBack, which asks the same manager whether this popup
 * is on top and whether the press is still free.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UITween.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

namespace {
PopupManager* Manager() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
}  // namespace

void UIPopupBase::Show() {
    SceneTransition* t = GlobalUIManager::CurrentTransition();
    if (t && !t->IsDone()) return;
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    if (PopupManager* m = Manager()) m->Register(this);
    OnShow();
    // The window's tween (the dimmed backdrop around it just appears).
    if (auto* tween = gameObject().GetComponentInChildren<UITween>()) tween->Open();
}

void UIPopupBase::Hide() {
    if (PopupManager* m = Manager()) m->Release(this);
    // The popup is already off the stack here but its object is still active, so a derived
    // clean-up can still work on its parts.
    OnHide();
    gameObject().SetActive(false);
}

bool UIPopupBase::IsShow() const { return gameObject().activeInHierarchy(); }

bool UIPopupBase::IsTop() const {
    PopupManager* m = Manager();
    return m && m->IsTop(this);
}

bool UIPopupBase::BackPressed() {
    PopupManager* m = Manager();
    return Input::GetKeyDown(KeyCode::Escape) && !(m && m->BackTaken());
}
void UIPopupBase::TakeBack() {
    if (PopupManager* m = Manager()) m->TakeBack();
}

void UIPopupBase::CheckBack() {
    if (!BackPressed() || !IsTop() || !isBackButtonEnabled) return;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsMenuTutorialActive()) return;
    // Taken before hiding: Hide puts the next popup on top, and its own check later in the same
    // frame would otherwise close it too.
    TakeBack();
    Hide();
}

void UIPopupBase::Update() { CheckBack(); }

void UIPopupBase::Load(JsonReader& in) { in.Read("isBackButtonEnabled", isBackButtonEnabled); }

}  // namespace hamroll
