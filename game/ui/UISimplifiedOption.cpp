/*
 * Shows the stored options when opened and, when hidden, plays the cancel sound, initialises the
 * current joystick again and stores the options.
 */
#include "game/ui/UISimplifiedOption.h"

#include "game/player/JoystickInput.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UISound.h"

namespace hamroll {

void UISimplifiedOption::OnShow() { ShowStoredOptions(); }

void UISimplifiedOption::OnHide() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    if (JoystickInput* joystick = GameUIManager::CurrentJoystick()) joystick->Initialize();
    StoreOptions();
}

}  // namespace hamroll
