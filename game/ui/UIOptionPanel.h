#pragma once
// What the two option popups share: the music and sound-effect sliders (applied to the sound
// at once, each value brought to one decimal place; stored when the popup closes), the move
// type checks, the reduced-flashing switch and the way to the key bindings. The full popup of
// the main menu (UIOptionPopup) and the in-game one (UISimplifiedOption) derive from it.
//
// Parts by child path: "Window/Title", "Window/Music/Slider" and "Window/Music/Value",
// "Window/Effects/Slider" and "Window/Effects/Value", the buttons "Window/Swipe" and
// "Window/Touch" with their "Check" images, the Toggle "Window/Flashing", the buttons
// "Window/Bindings" and "Window/Back". A missing part is logged once and left out.
#include <string>

#include "engine/core/Ref.h"
#include "game/save/OptionDataParameter.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class GameObject;
class SaveData;
class Slider;
class Text;
class Toggle;

namespace options {
// A volume brought to one decimal place, ties to the even tenth (0.25 -> 0.2, 0.46 -> 0.5).
float RoundVolume(float value);
// The volume as the label shows it: value x 100, a whole number ("50").
std::string VolumeLabel(float value);
// URL form encoding (letters, digits and "-_.!*()" kept, a space as "+", the rest as %XX),
// then every "+" as "%20": the escaping of the support mail's subject and body.
std::string EscapeMailText(const std::string& text);
// "mailto:ADDRESS?subject=&body=..." with the machine's model and operating system in the body.
std::string SupportMail(const std::string& address, const std::string& device, const std::string& os);
}  // namespace options

class UIOptionPanel : public UIPopupBase {
    HAMROLL_COMPONENT(UIOptionPanel)
public:
    using MoveType = OptionDataParameter::MoveType;

    // Slider handlers: round, put back on the slider, label, set the sound manager's volume.
    void OnChangeBGMValue();
    void OnChangeSEValue();
    void SetSwipeInput();
    void SetTouchInput();
    // Stores the switch and softens (or restores) the fade's flashes at once.
    void SetReducedFlashing(bool on);
    // Opens the key-binding popup over this one.
    void ShowKeyBindings();
    virtual void Back();

    Slider* BGMScroll() const { return bgmScroll_.Get(); }
    Slider* SEScroll() const { return seScroll_.Get(); }
    Text* BGMText() const { return bgmText_.Get(); }
    bool IsSwipeChecked() const;
    bool IsTouchChecked() const;

    void Awake() override;

protected:
    // Title, sliders from the stored volumes (both handlers run), the checks, the switch.
    void ShowStoredOptions();
    // The slider values become the stored volumes and the option file is written.
    void StoreOptions();
    static SaveData* Save();

    Ref<Text> settingText_;
    Ref<Slider> bgmScroll_, seScroll_;
    Ref<Text> bgmText_, seText_;
    Ref<GameObject> SwipeCheck_, TouchCheck_;
    Ref<Toggle> flashingToggle_;

private:
    void ShowMoveType(MoveType type);
    void OnVolume(Slider* slider, Text* label, bool music);
};

}  // namespace hamroll
