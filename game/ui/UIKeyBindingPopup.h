#pragma once
// The key-binding popup of the options: which keyboard key and which pad button roll the ball
// left and right (besides the arrows, the d-pad and the stick, which always do). Pressing a
// slot waits for the next key or pad button; the back key (Escape, pad B) cancels the wait. A
// key the game keeps for itself is refused with a hint. Each binding applies to the input at
// once; closing the popup writes the option file.
//
// Parts: the buttons "Window/Left/Key", "Window/Left/Pad", "Window/Right/Key",
// "Window/Right/Pad" (their "Text" shows the binding), "Window/Reset", "Window/Back"; the
// hint text "Window/Hint".
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class Text;

class UIKeyBindingPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIKeyBindingPopup)
public:
    static constexpr const char* TemplateName = "UIKeyBindingPopup";
    enum class Slot : int { KeyLeft = 0, KeyRight = 1, PadLeft = 2, PadRight = 3 };

    // Waits for the next key (or pad button) for the slot.
    void Listen(Slot slot);
    bool IsListening() const { return listening_; }
    // Binds a source (its input name, "Q", "Pad_x") to the slot: false, with the refusal hint,
    // for one that cannot steer or that always steers the other way (its arrow, its d-pad
    // side). One bound to the other side already swaps the two sides.
    bool Bind(Slot slot, const std::string& source);
    // The bindings of a new option record.
    void ResetBindings();
    void Back();
    // How a binding reads on its button: "Q", "LB", "Left".
    static std::string DisplayName(const std::string& source);

    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    // While waiting: the pressed key or button is bound, the back key cancels the wait.
    void Update() override;

private:
    void Refresh();
    void SetHint(const char* key);

    Ref<Text> hint_;
    bool listening_ = false;
    Slot slot_ = Slot::KeyLeft;
    int64_t listenFrame_ = -1;
};

}  // namespace hamroll
