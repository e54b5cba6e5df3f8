/*
 * Fills the ending entry with its texts and passes a press on to a stored callback once several
 * checks let it through. Load may replace the child paths, so it has to run before Awake, which
 * resolves them, writes the fixed texts and hooks up the click. SetLock and SetSelected then
 * change how the entry looks, and the lock flag also decides whether ActStart goes on.
 */
#include "game/ui/UIEndingButton.h"

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

void UIEndingButton::Load(JsonReader& in) {
    in.Read("stageNameText", namePath_);
    in.Read("stageThumbnailText", thumbPath_);
    in.Read("LockText", lockTextPath_);
    in.Read("selectedFrame", framePath_);
    in.Read("LockFrame", lockPath_);
}

void UIEndingButton::Awake() {
    stageNameText_ = ui::FindPart<Text>(*this, namePath_);
    stageThumbnailText_ = ui::FindPart<Text>(*this, thumbPath_);
    LockText_ = ui::FindPart<Text>(*this, lockTextPath_);
    selectedFrame_ = ui::FindObjectPart(*this, framePath_);
    LockFrame_ = ui::FindPart<CanvasGroup>(*this, lockPath_);
    if (Text* t = stageThumbnailText_.Get()) t->SetText("EX");
    if (Text* t = LockText_.Get()) t->SetText(StringLoader::GetString(BossText) + " " + StringLoader::GetString(LockClearTextIndex));
    if (Text* t = stageNameText_.Get()) t->SetText(StringLoader::GetString(SunflowerIndex));
    if (auto* b = GetComponent<Button>()) b->onClick = [this] { ActStart(); };
    // A parent set beforehand is kept. With none set and none found, ActStart drops the click,
    // since it can't ask whether its popup is on top.
    if (!buttonParent) buttonParent = GetComponentInParent<UIPopupBase>();
}

void UIEndingButton::SetSelected(bool value) {
    if (GameObject* f = selectedFrame_.Get()) f->SetActive(value);
}

void UIEndingButton::SetLock(bool value) {
    isLock_ = value;
    // The cover object stays active and merely turns transparent; isLock_, not the cover, is what
    // ActStart checks.
    if (CanvasGroup* g = LockFrame_.Get()) g->alpha = value ? 1.0f : 0.0f;
}

void UIEndingButton::ActStart() {
    if (isLock_) return;
    if (SceneChanger* c = SceneChanger::Instance(); c && c->IsDuringMoveScene()) return;
    UIManager* ui = UIManager::Instance();
    PopupManager* popups = ui ? ui->Popup() : nullptr;
    if (!popups || !buttonParent || !popups->IsTop(buttonParent)) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (clickCallback_) clickCallback_();
}

}  // namespace hamroll
