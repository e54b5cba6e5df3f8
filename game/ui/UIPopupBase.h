#pragma once
// The base of every popup window. A shown popup is active and stands in the popup manager's
// stack (newest on top); a hidden one is inactive and off it. Derived popups put their set-up
// in OnShow and their clean-up in OnHide, and may replace CheckBack.
//
// The back key (Escape, the pad's B or Back: the phone's back key) is checked in the per-frame
// step: by default the top popup closes, unless isBackButtonEnabled is off or the main-menu
// tutorial runs. One press closes one popup: the popup that answers it takes it for the frame.
#include "engine/core/Object.h"

namespace hamroll {

class UIPopupBase : public Component {
    HAMROLL_COMPONENT(UIPopupBase)
public:
    bool isBackButtonEnabled = true;

    // Only while no scene transition runs (otherwise nothing at all happens): activates the
    // popup, puts it on the stack (once) and over the other popups, runs OnShow, and plays the
    // open tween when the window has one. Showing a shown popup runs OnShow again.
    void Show();
    virtual void Hide();
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void CheckBack();

    bool IsShow() const;
    bool IsTop() const;

    void Update() override;
    // Authored values: "isBackButtonEnabled".
    void Load(JsonReader& in) override;

    // The back key went down this frame and nothing has answered it yet; TakeBack marks it
    // answered, so one press closes one popup.
    static bool BackPressed();
    static void TakeBack();
};

}  // namespace hamroll
