/*
 * Lets the player change the four steering bindings, held as input names in the save's option
 * record. Listen marks a slot as waiting, Update passes the next press to Bind, and Bind checks
 * it, writes the record, applies it and redraws the labels. The state of a wait is listening_,
 * slot_ and listenFrame_; every way out of it clears listening_ before Refresh, which otherwise
 * would still draw the dots. Edits change the record in memory, and OnHide has it saved.
 */
#include "game/ui/UIKeyBindingPopup.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Ensure.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
// Same order as the Slot values, since Awake and Refresh turn the index straight into a Slot.
constexpr const char* kSlotPaths[] = {"Window/Left/Key", "Window/Right/Key", "Window/Left/Pad", "Window/Right/Pad"};

// Points into the save's own record, so a write through it changes the live options. Null without
// a save.
OptionDataParameter* Options() {
    GameData* data = GameData::Instance();
    return data && data->Save() ? &data->Save()->optionData : nullptr;
}
std::string* Field(OptionDataParameter& o, UIKeyBindingPopup::Slot slot) {
    switch (slot) {
        case UIKeyBindingPopup::Slot::KeyLeft: return &o.keyLeft;
        case UIKeyBindingPopup::Slot::KeyRight: return &o.keyRight;
        case UIKeyBindingPopup::Slot::PadLeft: return &o.padLeft;
        case UIKeyBindingPopup::Slot::PadRight: return &o.padRight;
    }
    return nullptr;
}
bool IsPadSlot(UIKeyBindingPopup::Slot slot) {
    return slot == UIKeyBindingPopup::Slot::PadLeft || slot == UIKeyBindingPopup::Slot::PadRight;
}
}  // namespace

// Exact names come first, then the prefixes are cut: "Alpha7" reads "7" and "Pad_back" reads
// "back". Other names, such as "Q", pass unchanged.
std::string UIKeyBindingPopup::DisplayName(const std::string& source) {
    static const std::map<std::string, std::string> names = {
        {"LeftArrow", "Left"}, {"RightArrow", "Right"}, {"UpArrow", "Up"}, {"DownArrow", "Down"},
        {"Return", "Enter"}, {"LeftShift", "Shift"}, {"RightShift", "R-Shift"},
        {"Pad_leftshoulder", "LB"}, {"Pad_rightshoulder", "RB"}, {"Pad_leftstick", "L3"}, {"Pad_rightstick", "R3"},
        {"Pad_dpleft", "D-pad Left"}, {"Pad_dpright", "D-pad Right"}, {"Pad_dpup", "D-pad Up"}, {"Pad_dpdown", "D-pad Down"},
        {"Pad_a", "A"}, {"Pad_x", "X"}, {"Pad_y", "Y"}, {"Pad_start", "Start"},
    };
    if (auto it = names.find(source); it != names.end()) return it->second;
    if (source.rfind("Alpha", 0) == 0) return source.substr(5);
    if (source.rfind("Pad_", 0) == 0) return source.substr(4);
    return source;
}

void UIKeyBindingPopup::Awake() {
    for (int i = 0; i < 4; ++i)
        ui::OnClick<Button>(*this, kSlotPaths[i], [this, i] { Listen(static_cast<Slot>(i)); });
    ui::OnClick<Button>(*this, "Window/Reset", [this] { ResetBindings(); });
    ui::OnClick<Button>(*this, "Window/Back", [this] { Back(); });
    hint_ = ui::FindPart<Text>(*this, "Window/Hint");
}

void UIKeyBindingPopup::OnShow() {
    listening_ = false;
    SetHint("S_OPTION_BIND_HINT");
    Refresh();
}

// Clearing the wait keeps a hidden popup from coming back still listening.
void UIKeyBindingPopup::OnHide() {
    listening_ = false;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    if (GameData* data = GameData::Instance(); data && data->Save()) data->Save()->SaveOption();
}

void UIKeyBindingPopup::SetHint(const char* key) {
    if (Text* t = hint_.Get()) t->SetText(StringLoader::GetString(key));
}

void UIKeyBindingPopup::Refresh() {
    OptionDataParameter* o = Options();
    for (int i = 0; i < 4; ++i) {
        Transform* t = transform().Find(std::string(kSlotPaths[i]) + "/Text");
        Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        // A slot without its text is reported and skipped; the other slots are still drawn.
        if (!HAMROLL_ENSURE(text, "key binding popup without a slot's text")) continue;
        const bool waiting = listening_ && static_cast<int>(slot_) == i;
        text->SetText(waiting ? "..." : o ? DisplayName(*Field(*o, static_cast<Slot>(i))) : "-");
    }
}

void UIKeyBindingPopup::Listen(Slot slot) {
    // A press that a wait is about to take is not a new choice of slot.
    if (listening_) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    listening_ = true;
    slot_ = slot;
    // Update takes input only from a later frame. Without this, the Enter or pad button that
    // pressed the slot would itself be bound.
    listenFrame_ = Time::frameCount();
    SetHint(IsPadSlot(slot) ? "S_OPTION_BIND_WAIT_PAD" : "S_OPTION_BIND_WAIT_KEY");
    Refresh();
}

// The wait ends first, so a refused key ends it too and the slot has to be pressed again.
bool UIKeyBindingPopup::Bind(Slot slot, const std::string& source) {
    listening_ = false;
    OptionDataParameter* o = Options();
    const bool left = slot == Slot::KeyLeft || slot == Slot::PadLeft;
    // The other side's fixed keys would make both sides one press that cancels itself.
    const std::vector<std::string> otherFixed = o ? o->SteeringSources(!left) : std::vector<std::string>{};
    // The first two entries for the other side are its fixed sources, so the list must hold at
    // least two. Without options the test of o stops before the empty list is searched.
    const bool otherSidesOwn = o && std::find(otherFixed.begin(), otherFixed.begin() + 2, source) != otherFixed.begin() + 2;
    if (!o || otherSidesOwn || !OptionDataParameter::IsBindable(source, IsPadSlot(slot))) {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_DENIED);
        SetHint("S_OPTION_BIND_REFUSED");
        Refresh();
        return false;
    }
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    // Chosen for the other side already: the two sides swap.
    const Slot twin = static_cast<Slot>(static_cast<int>(slot) ^ 1);
    // The xor flips 0 with 1 and 2 with 3, so a key swaps with a key and a pad button with a pad
    // button. With A on the left and D on the right, binding D to the left first moves A to the
    // right; after the write below, A would be lost.
    if (*Field(*o, twin) == source) *Field(*o, twin) = *Field(*o, slot);
    *Field(*o, slot) = source;
    o->ApplySteering();
    SetHint("S_OPTION_BIND_HINT");
    Refresh();
    return true;
}

// Defaults come from a freshly made record, and just the four bindings are copied, so the other
// options keep their values.
void UIKeyBindingPopup::ResetBindings() {
    listening_ = false;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (OptionDataParameter* o = Options()) {
        OptionDataParameter defaults;
        for (int i = 0; i < 4; ++i) *Field(*o, static_cast<Slot>(i)) = *Field(defaults, static_cast<Slot>(i));
        o->ApplySteering();
    }
    SetHint("S_OPTION_BIND_HINT");
    Refresh();
}

void UIKeyBindingPopup::Back() {
    // The press may be the very input the wait is about to bind, so it must not close the popup as
    // well.
    if (listening_) return;
    Hide();
}

void UIKeyBindingPopup::Update() {
    // The base class's update is skipped during a wait, which leaves the back key to the code
    // below.
    if (!listening_) {
        UIPopupBase::Update();
        return;
    }
    if (!IsTop() || Time::frameCount() <= listenFrame_) return;
    // Tested before the pressed key is read, so the back key cancels instead of being bound.
    if (BackPressed()) {
        TakeBack();
        listening_ = false;
        SetHint("S_OPTION_BIND_HINT");
        Refresh();
        return;
    }
    // A pad slot reads the pad alone and a key slot the keyboard alone; an empty name means no
    // press yet, and the wait goes on.
    const std::string pressed = IsPadSlot(slot_) ? Input::PadButtonDownThisFrame() : Input::KeyDownThisFrame();
    if (!pressed.empty()) Bind(slot_, pressed);
}

}  // namespace hamroll
