/*
 * Keeps the stack of open popups and forwards message requests to one shared default popup. Popups
 * enter the stack through Register and leave through Release; the questions about the top or about
 * open popups are answered from a filtered copy without destroyed entries. Since the default popup
 * is shared, a new request replaces what it showed before. The back key is settled per frame by a
 * stored frame number.
 */
#include "game/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/ui/UIDefaultPopup.h"

namespace hamroll {

void PopupManager::Awake() {
    if (Transform* t = transform().Find(defaultPath_)) defaultPopup_ = t->gameObject().GetComponent<UIDefaultPopup>();
    if (!defaultPopup_) Log::Error("ui: popup layer has no default popup at \"", defaultPath_, "\"");
    // Only direct children are checked, and only those that carry a popup component are hidden;
    // other objects on the layer keep their state.
    for (Transform* child : transform().children())
        if (child->gameObject().GetComponent<UIPopupBase>()) child->gameObject().SetActive(false);
}

void PopupManager::Load(JsonReader& in) { in.Read("defaultPopup", defaultPath_); }

void PopupManager::ShowDefaultPopup(const std::string& detail, const std::string& confirm, Action confirmCall,
                                    const std::string& cancel, Action cancelCall) {
    UIDefaultPopup* p = defaultPopup();
    if (!p) return;
    // The seed line may be left over from an earlier use of the shared popup, so each request
    // turns it off first. This is why ShowSeedLeft has to come after the show call.
    p->ShowSeedView(false, 0, 0);
    p->ShowPopupMessage(detail, confirm, std::move(confirmCall), cancel, std::move(cancelCall));
}

void PopupManager::ShowShopPopup(const std::string& spr, const std::string& itemname, const std::string& detail,
                                 const std::string& price, const std::string& confirm, Action confirmCall,
                                 const std::string& cancel, Action cancelCall) {
    UIDefaultPopup* p = defaultPopup();
    if (!p) return;
    p->ShowSeedView(false, 0, 0);
    p->ShowShopMessage(spr, itemname, detail, price, confirm, std::move(confirmCall), cancel, std::move(cancelCall));
}

void PopupManager::ShowWaitPopup(const std::string& detail, bool showLoadingSpinner) {
    UIDefaultPopup* p = defaultPopup();
    if (!p) return;
    p->ShowSeedView(false, 0, 0);
    p->ShowWaitPopup(detail, showLoadingSpinner);
}

void PopupManager::SetLoadingText(const std::string& detail) {
    UIDefaultPopup* p = defaultPopup();
    if (!p) return;
    p->ShowSeedView(false, 0, 0);
    p->SetLoadingText(detail);
}

void PopupManager::ShowSeedLeft(int current, int minus) {
    if (UIDefaultPopup* p = defaultPopup()) p->ShowSeedView(true, current, minus);
}

void PopupManager::HidePopup() {
    if (UIDefaultPopup* p = defaultPopup()) p->Hide();
}

// The mark needs no reset: it stops matching as soon as the frame number moves on.
bool PopupManager::BackTaken() const { return backTakenFrame_ == Time::frameCount(); }
void PopupManager::TakeBack() { backTakenFrame_ = Time::frameCount(); }

void PopupManager::Register(UIPopupBase* popup) {
    // A popup already on the stack keeps its place. With A and then B registered, registering A
    // again leaves B on top.
    if (!popup || std::any_of(stack_.begin(), stack_.end(), [&](const Ref<UIPopupBase>& r) { return r == popup; })) return;
    stack_.emplace_back(popup);
}

void PopupManager::Release(UIPopupBase* popup) {
    // Entries of destroyed popups are swept out in the same pass.
    std::erase_if(stack_, [&](const Ref<UIPopupBase>& r) { return r == popup || !r; });
}

bool PopupManager::IsTop(const UIPopupBase* popup) const {
    std::vector<UIPopupBase*> s = popupStack();
    // An empty stack has no top, so the answer is false for any popup.
    return !s.empty() && s.back() == popup;
}

// Goes through the filtered list, since a destroyed popup still in stack_ must not count as open.
bool PopupManager::IsPopupOpened() const { return !popupStack().empty(); }

std::vector<UIPopupBase*> PopupManager::popupStack() const {
    std::vector<UIPopupBase*> out;
    for (const auto& r : stack_)
        if (UIPopupBase* p = r.Get()) out.push_back(p);
    return out;
}

void PopupManager::CloseAll() {
    // A copy: each Hide takes its popup off the stack.
    for (UIPopupBase* p : popupStack()) p->Hide();
    // Drops what is left, such as references to destroyed popups, which the loop skips.
    stack_.clear();
}

GameObject* PopupManager::FindOrMakeObject(const std::string& templateName) {
    if (Transform* t = transform().Find(templateName)) return &t->gameObject();
    if (!Templates::Get(templateName)) {
        Log::Error("ui: popup template \"", templateName, "\" not found");
        return nullptr;
    }
    GameObject* object = Templates::Instantiate(templateName, &transform());
    if (object) {
        // The lookup at the top goes by the template's name, so the new object must carry it or
        // the next call would build a second one.
        object->SetName(templateName);
        object->SetActive(false);
    }
    return object;
}

}  // namespace hamroll
