#pragma once
// The control choice of the first tutorial guide: one hand (the joystick) or two hands (touch
// halves), each a button with a check mark, and a confirm button that stores the choice in the
// options and saves them. Works by pointer, touch and keyboard / pad (the focus stays in it).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Text;

class UIControlSelectPopup : public Component {
    HAMROLL_COMPONENT(UIControlSelectPopup)
public:
    // Texts set, the on-screen joystick off, the current scheme preselected, the popup shown.
    void Show();
    void OnSelectOneHand();
    void OnSelectTwoHand();
    // Stores nothing more (the choice is already in the options), saves the options, hides the
    // popup, and brings the on-screen joystick back in the chosen scheme.
    void Confirm();

    bool IsShowing = false;
    bool IsOneHandSelected() const;

    void Awake() override;
    // Authored values: child paths "oneHand", "twoHand" (the choice buttons), "oneHandCheck",
    // "twoHandCheck", "oneHandText", "twoHandText", "titleText", "confirm".
    void Load(JsonReader& in) override;

private:
    void Select(bool oneHand);
    std::string oneHandPath_ = "Window/OneHand", twoHandPath_ = "Window/TwoHand", oneCheckPath_ = "Window/OneHand/Check",
                twoCheckPath_ = "Window/TwoHand/Check", oneTextPath_ = "Window/OneHand/Text",
                twoTextPath_ = "Window/TwoHand/Text", titlePath_ = "Window/Title", confirmPath_ = "Window/Confirm";
    Ref<GameObject> oneHandCheck_, twoHandCheck_;
    bool oneHand_ = false;
};

}  // namespace hamroll
