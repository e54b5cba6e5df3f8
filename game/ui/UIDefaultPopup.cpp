/*
 * Fills one popup window with a message, a shop question or a wait notice, and runs the stored
 * action when a button or the back key answers it. Each show operation first calls Resolve, which
 * looks up the parts and connects the buttons once, then sets layout, texts and actions, and calls
 * Show last. The two button actions read whatever callbacks the latest show operation stored. The
 * seed line is separate: the show operations leave it as ShowSeedView last set it.
 */
#include "game/ui/UIDefaultPopup.h"

#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/data/StringLoader.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {
// An absent part is logged once and leaves the reference null; the setters below test for that, so
// the rest of the popup keeps working.
template <class T> void Find(const Component& self, const std::string& path, Ref<T>& out) {
    Transform* t = self.transform().Find(path);
    T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!c) Log::Error("ui: default popup \"", self.gameObject().name(), "\" has no ", T::kTypeName, " at \"", path, "\"");
    out = c;
}
void FindObject(const Component& self, const std::string& path, Ref<GameObject>& out) {
    Transform* t = self.transform().Find(path);
    if (!t) Log::Error("ui: default popup \"", self.gameObject().name(), "\" has no object at \"", path, "\"");
    out = t ? &t->gameObject() : nullptr;
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
}
void SetShown(const Ref<Button>& b, bool shown) {
    if (Button* button = b.Get()) button->gameObject().SetActive(shown);
}
void PlaySE(SoundLibrary::SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, se);
}
// "{0} - {1}"-style formats with two slots.
std::string Format2(std::string format, const std::string& a, const std::string& b) {
    // Only the first of each slot is replaced: "{0} - {1}" with "12" and "5" gives "12 - 5". A
    // format without a slot comes back without that value.
    if (size_t i = format.find("{0}"); i != std::string::npos) format.replace(i, 3, a);
    if (size_t i = format.find("{1}"); i != std::string::npos) format.replace(i, 3, b);
    return format;
}
}  // namespace

// Runs its body a single time, with the paths held at that moment; a Load after the first call
// would not move the references.
void UIDefaultPopup::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    Find(*this, paths_.messageLayout, messageLayout_);
    Find(*this, paths_.shopLayout, shopLayout_);
    Find(*this, paths_.waitLayout, waitLayout_);
    Find(*this, paths_.selectMessageDetail, selectMessageDetail_);
    Find(*this, paths_.shopIcon, shopIcon_);
    Find(*this, paths_.shopMessageName, shopMessageName_);
    Find(*this, paths_.shopMessageDetail, shopMessageDetail_);
    Find(*this, paths_.shopMessageAsk, shopMessageAsk_);
    Find(*this, paths_.waitMessageDetail, waitMessageDetail_);
    FindObject(*this, paths_.loadingSpinner, loadingSpinner_);
    Find(*this, paths_.loadingText, loadingText_);
    Find(*this, paths_.confirmButton, confirmButton_);
    Find(*this, paths_.confirmText, confirmText_);
    Find(*this, paths_.cancelButton, cancelButton_);
    Find(*this, paths_.cancelText, cancelText_);
    FindObject(*this, paths_.seedViewer, seedViewer_);
    Find(*this, paths_.seedText, seedText_);
    Find(*this, paths_.window, window_);
    // The buttons are connected here and not in Awake, so they respond only after a first
    // operation has resolved the parts. The handlers read the callbacks at press time and need no
    // reconnecting for new content.
    if (Button* b = confirmButton_.Get()) b->onClick = [this] { ConfirmButtonAction(); };
    if (Button* b = cancelButton_.Get()) b->onClick = [this] { CancelButtonAction(); };
}

// Switches the groups by opacity alone; their objects stay active, and their texts can be set
// before or after this call.
void UIDefaultPopup::SetLayout(Layout layout) {
    layout_ = layout;
    auto set = [](const Ref<CanvasGroup>& g, bool on) {
        if (CanvasGroup* group = g.Get()) group->alpha = on ? 1.0f : 0.0f;
    };
    set(messageLayout_, layout == Layout::Message);
    set(shopLayout_, layout == Layout::Shop);
    set(waitLayout_, layout == Layout::Wait);
    // The index is the numeric value of Layout, so the order of heights_ has to follow the enum.
    // Only the height changes; a value of 0 or less leaves the window as it is.
    float height = heights_[static_cast<int>(layout)];
    if (RectTransform* w = window_.Get(); w && height > 0) w->SetSizeDelta({w->sizeDelta().x, height});
}

// The label decides whether there is a cancel choice: with an empty one the button is hidden and
// the given action is dropped, so an earlier popup's cancel action cannot linger.
void UIDefaultPopup::SetCancel(const std::string& cancel, Action cancelCall) {
    if (!cancel.empty()) {
        SetShown(cancelButton_, true);
        SetText(cancelText_, cancel);
        cancelCallback_ = std::move(cancelCall);
    } else {
        SetShown(cancelButton_, false);
        cancelCallback_ = nullptr;
    }
    // Needs the button's new visibility, which decides between the centred and the paired placing.
    PlaceButtons();
}

void UIDefaultPopup::PlaceButtons() {
    // One button sits in the middle; two share the row, cancel on the left.
    Button* confirm = confirmButton_.Get();
    auto* crt = confirm ? confirm->GetComponent<RectTransform>() : nullptr;
    if (!HAMROLL_ENSURE(crt, "default popup without its confirm button")) return;
    bool two = IsCancelShown();
    // Half the confirm button's width plus 24. For a width of 200 that is 124, so the buttons sit
    // at -124 and 124, with a gap of 48 between two of equal width.
    float half = crt->sizeDelta().x / 2 + 24;
    crt->SetAnchoredPosition({two ? half : 0, crt->anchoredPosition().y});
    if (Button* cancel = cancelButton_.Get())
        if (auto* rt = cancel->GetComponent<RectTransform>()) rt->SetAnchoredPosition({-half, rt->anchoredPosition().y});
}

void UIDefaultPopup::ShowPopupMessage(const std::string& detail, const std::string& confirm, Action confirmCall,
                                      const std::string& cancel, Action cancelCall) {
    Resolve();
    SetLayout(Layout::Message);
    // A wait popup hides this button, so each layout with buttons has to bring it back.
    SetShown(confirmButton_, true);
    SetText(selectMessageDetail_, detail);
    SetText(confirmText_, confirm);
    // Stored before Show, so the window never appears with the previous popup's action behind its
    // button.
    confirmCallback_ = std::move(confirmCall);
    SetCancel(cancel, std::move(cancelCall));
    Show();
}

void UIDefaultPopup::ShowShopMessage(const std::string& icon, const std::string& name, const std::string& detail,
                                     const std::string& price, const std::string& confirm, Action confirmCall,
                                     const std::string& cancel, Action cancelCall) {
    Resolve();
    if (Image* i = shopIcon_.Get()) i->SetSprite(icon);
    SetLayout(Layout::Shop);
    SetShown(confirmButton_, true);
    SetText(shopMessageName_, name);
    SetText(shopMessageDetail_, detail);
    // With a price of "500" the line reads as the shop string followed by " : 500".
    SetText(shopMessageAsk_, Format2("{0} : {1}", StringLoader::GetString("S_SHOP_BUTTON_01"), price));
    SetText(confirmText_, confirm);
    confirmCallback_ = std::move(confirmCall);
    SetCancel(cancel, std::move(cancelCall));
    Show();
}

void UIDefaultPopup::ShowWaitPopup(const std::string& detail, bool showLoadingSpinner) {
    Resolve();
    if (GameObject* s = loadingSpinner_.Get()) s->SetActive(showLoadingSpinner);
    // Resets a text left by SetLoadingText. Without the spinner the old text stays.
    if (showLoadingSpinner) SetText(loadingText_, "LOADING...");
    SetShown(confirmButton_, false);
    SetShown(cancelButton_, false);
    SetLayout(Layout::Wait);
    SetText(waitMessageDetail_, detail);
    // With both actions cleared and no cancel button, the back key goes through
    // ConfirmButtonAction, which then only hides the window, without a sound.
    confirmCallback_ = nullptr;
    cancelCallback_ = nullptr;
    Show();
}

void UIDefaultPopup::SetLoadingText(const std::string& detail) {
    Resolve();
    SetText(loadingText_, detail);
}

void UIDefaultPopup::ShowSeedView(bool value, int currentSeed, int minusSeed) {
    Resolve();
    if (GameObject* v = seedViewer_.Get()) v->SetActive(value);
    // The text is refreshed even when the line is being hidden.
    SetText(seedText_, Format2("{0} - {1}", std::to_string(currentSeed), std::to_string(minusSeed)));
    // Red only when the amount falls short: 3 against a cost of 5 is red, 5 against 5 is white.
    if (Text* t = seedText_.Get()) t->SetColor(currentSeed < minusSeed ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1});
}

void UIDefaultPopup::ConfirmButtonAction() {
    // Hidden first: the action may show this popup again with new content.
    Hide();
    // Runs a copy, because the action may show this popup again and so replace confirmCallback_
    // while it is still running. Without an action there is no sound either.
    if (Action action = confirmCallback_) {
        PlaySE(SoundLibrary::SE::MENU_BUTTON_OK);
        action();
    }
}

// The action runs while the popup is still up, the reverse of the confirm order. It is copied for
// the same reason as there.
void UIDefaultPopup::CancelButtonAction() {
    if (Action action = cancelCallback_) {
        PlaySE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
        action();
    }
    Hide();
}

void UIDefaultPopup::CheckBack() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    TakeBack();
    if (cancelCallback_ || IsCancelShown()) CancelButtonAction();
    else ConfirmButtonAction();
}

// Reads the button's own active flag, not whether it is visible on screen: PlaceButtons asks
// before Show has been called.
bool UIDefaultPopup::IsCancelShown() const {
    Button* b = cancelButton_.Get();
    return b && b->gameObject().activeSelf();
}
bool UIDefaultPopup::IsConfirmShown() const {
    Button* b = confirmButton_.Get();
    return b && b->gameObject().activeSelf();
}
bool UIDefaultPopup::IsSeedViewShown() const {
    GameObject* v = seedViewer_.Get();
    return v && v->activeSelf();
}
// Empty until the parts are resolved, as the reference is still null then.
std::string UIDefaultPopup::SeedText() const { return seedText_ ? seedText_->text() : std::string(); }
Color UIDefaultPopup::SeedColor() const { return seedText_ ? seedText_->color() : Color::Clear(); }
std::string UIDefaultPopup::DetailText() const {
    // Each layout has its own detail text, so the current layout selects which one to read.
    const Ref<Text>& t = layout_ == Layout::Message ? selectMessageDetail_ : layout_ == Layout::Shop ? shopMessageDetail_ : waitMessageDetail_;
    return t ? t->text() : std::string();
}

void UIDefaultPopup::Load(JsonReader& in) {
    UIPopupBase::Load(in);
    in.Read("messageLayout", paths_.messageLayout);
    in.Read("shopLayout", paths_.shopLayout);
    in.Read("waitLayout", paths_.waitLayout);
    in.Read("selectMessageDetail", paths_.selectMessageDetail);
    in.Read("shopIcon", paths_.shopIcon);
    in.Read("shopMessageName", paths_.shopMessageName);
    in.Read("shopMessageDetail", paths_.shopMessageDetail);
    in.Read("shopMessageAsk", paths_.shopMessageAsk);
    in.Read("waitMessageDetail", paths_.waitMessageDetail);
    in.Read("loadingSpinner", paths_.loadingSpinner);
    in.Read("loadingText", paths_.loadingText);
    in.Read("confirmButton", paths_.confirmButton);
    in.Read("confirmText", paths_.confirmText);
    in.Read("cancelButton", paths_.cancelButton);
    in.Read("cancelText", paths_.cancelText);
    in.Read("seedViewer", paths_.seedViewer);
    in.Read("seedText", paths_.seedText);
    in.Read("window", paths_.window);
    // These indexes have to match the order Message, Shop, Wait of the Layout enum, which
    // SetLayout uses to look them up.
    in.Read("messageHeight", heights_[0]);
    in.Read("shopHeight", heights_[1]);
    in.Read("waitHeight", heights_[2]);
}

}  // namespace hamroll
