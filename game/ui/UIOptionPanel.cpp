/*
 * Drives the controls both option popups share, keeping three places in step: the widgets, the
 * sound manager and the save record. Awake finds the parts and wires their handlers,
 * ShowStoredOptions fills them from the save, and StoreOptions copies the sliders back and writes
 * the option file. Volume changes are heard at once but reach the save only through StoreOptions,
 * while the move type and the flashing switch go into the save record as soon as they are pressed.
 * Parts and the save may be null, so each use is checked.
 */
#include "game/ui/UIOptionPanel.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIKeyBindingPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace options {

// Widening to double before the multiplication keeps near-ties honest: 0.35f is really 0.34999999,
// so it gives 3.4999999 and rounds to 0.3, where a float product would round up to 3.5 and end as
// 0.4.
float RoundVolume(float value) {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// Rounds instead of truncating because tenths are inexact in float: 0.7f x 100 is 69.999999, which
// a plain cast would show as 69.
std::string VolumeLabel(float value) { return std::to_string(std::lround(static_cast<double>(value) * 100.0)); }

// Works byte by byte, so a UTF-8 character of several bytes becomes one %XX per byte. The loop
// variable is unsigned because isalnum is undefined for negative char values, and %02X would print
// more than two digits for them.
std::string EscapeMailText(const std::string& text) {
    std::string form;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            form += static_cast<char>(c);
        } else if (c == ' ') {
            form += '+';
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            form += hex;
        }
    }
    std::string out;
    // A plus sign in the input has already become %2B in the first pass, so each "+" still here
    // stands for a space and can be replaced without loss.
    for (char c : form) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

std::string SupportMail(const std::string& address, const std::string& device, const std::string& os) {
    // The line breaks and colons are escaped with the rest: "Device : " followed by a model "X1"
    // goes out as "Device%20%3A%20X1".
    const std::string body = "________\nDevice : " + device + "\n\nOS : " + os;
    return "mailto:" + address + "?subject=" + EscapeMailText("") + "&body=" + EscapeMailText(body);
}

}  // namespace options

// Null when no GameData is running; callers then skip storing or show fallback values.
SaveData* UIOptionPanel::Save() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}

void UIOptionPanel::Awake() {
    settingText_ = ui::FindPart<Text>(*this, "Window/Title");
    bgmScroll_ = ui::FindPart<Slider>(*this, "Window/Music/Slider");
    seScroll_ = ui::FindPart<Slider>(*this, "Window/Effects/Slider");
    bgmText_ = ui::FindPart<Text>(*this, "Window/Music/Value");
    seText_ = ui::FindPart<Text>(*this, "Window/Effects/Value");
    SwipeCheck_ = ui::FindObjectPart(*this, "Window/Swipe/Check");
    TouchCheck_ = ui::FindObjectPart(*this, "Window/Touch/Check");
    flashingToggle_ = ui::FindPart<Toggle>(*this, "Window/Flashing");
    if (Slider* s = bgmScroll_.Get()) s->onValueChanged = [this](float) { OnChangeBGMValue(); };
    if (Slider* s = seScroll_.Get()) s->onValueChanged = [this](float) { OnChangeSEValue(); };
    if (Toggle* t = flashingToggle_.Get()) t->onValueChanged = [this](bool on) { SetReducedFlashing(on); };
    ui::OnClick<Button>(*this, "Window/Swipe", [this] { SetSwipeInput(); });
    ui::OnClick<Button>(*this, "Window/Touch", [this] { SetTouchInput(); });
    ui::OnClick<Button>(*this, "Window/Bindings", [this] { ShowKeyBindings(); });
    ui::OnClick<Button>(*this, "Window/Back", [this] { Back(); });
}

// The rounded value goes back onto the slider, so the knob, the label and the sound agree, and
// StoreOptions later reads the rounded value too. Dragging to 0.46 leaves the slider at 0.5 and
// the label at "50".
void UIOptionPanel::OnVolume(Slider* slider, Text* label, bool music) {
    if (!slider) return;
    const float value = options::RoundVolume(slider->value());
    slider->SetValue(value, false);
    if (label) label->SetText(options::VolumeLabel(value));
    if (SoundManager* s = SoundManager::Instance()) music ? s->SetBGMVolume(value) : s->SetSEVolume(value);
}

void UIOptionPanel::OnChangeBGMValue() { OnVolume(bgmScroll_.Get(), bgmText_.Get(), true); }
void UIOptionPanel::OnChangeSEValue() { OnVolume(seScroll_.Get(), seText_.Get(), false); }

// Both checks are set from the one value, so they can't both be on.
void UIOptionPanel::ShowMoveType(MoveType type) {
    if (GameObject* c = SwipeCheck_.Get()) c->SetActive(type == MoveType::Joystick);
    if (GameObject* c = TouchCheck_.Get()) c->SetActive(type == MoveType::Touch);
}

bool UIOptionPanel::IsSwipeChecked() const { return SwipeCheck_ && SwipeCheck_->activeSelf(); }
bool UIOptionPanel::IsTouchChecked() const { return TouchCheck_ && TouchCheck_->activeSelf(); }

void UIOptionPanel::SetSwipeInput() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (SaveData* save = Save()) save->SetMoveType(MoveType::Joystick);
    ShowMoveType(MoveType::Joystick);
}

void UIOptionPanel::SetTouchInput() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (SaveData* save = Save()) save->SetMoveType(MoveType::Touch);
    ShowMoveType(MoveType::Touch);
}

// Sets the save record for later and the current fade for now; the option file itself is not
// written until StoreOptions.
void UIOptionPanel::SetReducedFlashing(bool on) {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (SaveData* save = Save()) save->optionData.reducedFlashing = on;
    if (Fade* fade = GlobalUIManager::CurrentFade()) fade->SetReducedFlashing(on);
}

void UIOptionPanel::ShowKeyBindings() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    UIManager* ui = UIManager::Instance();
    PopupManager* layer = ui ? ui->Popup() : nullptr;
    if (auto* popup = layer ? layer->FindOrMake<UIKeyBindingPopup>(UIKeyBindingPopup::TemplateName) : nullptr) popup->Show();
}

void UIOptionPanel::Back() { Hide(); }

// Without a save the sliders take the fallback volume, the move type shows as Touch and the
// flashing switch is off. Both volume handlers are called directly after the sliders are set, so
// the labels and the sound manager follow the stored values even if nobody moves a slider.
void UIOptionPanel::ShowStoredOptions() {
    if (Text* t = settingText_.Get()) t->SetText(StringLoader::GetString("UI_MENU_35"));
    SaveData* save = Save();
    if (Slider* s = bgmScroll_.Get()) s->SetValue(save ? save->GetBGMVolume() : SoundManager::FallbackVolume, false);
    if (Slider* s = seScroll_.Get()) s->SetValue(save ? save->GetSEVolume() : SoundManager::FallbackVolume, false);
    OnChangeBGMValue();
    OnChangeSEValue();
    ShowMoveType(save ? save->GetMoveType() : MoveType::Touch);
    if (Toggle* t = flashingToggle_.Get()) t->SetIsOn(save && save->optionData.reducedFlashing, false);
}

void UIOptionPanel::StoreOptions() {
    SaveData* save = Save();
    if (!save) return;
    if (Slider* s = bgmScroll_.Get()) save->SetBGMVolume(s->value());
    if (Slider* s = seScroll_.Get()) save->SetSEVolume(s->value());
    save->SaveOption();
}

}  // namespace hamroll
