/*
 * Lets the player pick one of two movement schemes and writes each pick straight into the options
 * of GameData's save. Show preselects the stored scheme through the same handlers the buttons use,
 * so the check marks, the flag and the option change together in Select. Show turns the on-screen
 * joystick off and Confirm turns it on again, so the two belong together as a pair.
 */
#include "game/ui/UIControlSelectPopup.h"

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/player/JoystickInput.h"
#include "game/save/SaveData.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
using MoveType = OptionDataParameter::MoveType;

// Null without GameData, so each caller tests the result before using it.
SaveData* Options() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}

// A path without an object, or an object without a Text, is passed over silently.
void SetText(const Component& self, const std::string& path, const char* key) {
    if (Transform* t = self.transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<Text>()) text->SetText(StringLoader::GetString(key));
}
}  // namespace

void UIControlSelectPopup::Load(JsonReader& in) {
    in.Read("oneHand", oneHandPath_);
    in.Read("twoHand", twoHandPath_);
    in.Read("oneHandCheck", oneCheckPath_);
    in.Read("twoHandCheck", twoCheckPath_);
    in.Read("oneHandText", oneTextPath_);
    in.Read("twoHandText", twoTextPath_);
    in.Read("titleText", titlePath_);
    in.Read("confirm", confirmPath_);
}

// The paths are used as they stand at this moment, so Load has to run first for authored ones to
// count.
void UIControlSelectPopup::Awake() {
    oneHandCheck_ = ui::FindObjectPart(*this, oneCheckPath_);
    twoHandCheck_ = ui::FindObjectPart(*this, twoCheckPath_);
    ui::OnClick<Button>(*this, oneHandPath_, [this] { OnSelectOneHand(); });
    ui::OnClick<Button>(*this, twoHandPath_, [this] { OnSelectTwoHand(); });
    ui::OnClick<Button>(*this, confirmPath_, [this] { Confirm(); });
}

void UIControlSelectPopup::Show() {
    SetText(*this, oneTextPath_, "S_POPUP_22");
    SetText(*this, twoTextPath_, "S_POPUP_21");
    SetText(*this, titlePath_, "UI_MENU_33");
    IsShowing = true;
    GameUIManager::SetCurrentJoystickActive(false);
    SaveData* save = Options();
    // Without a save this is false, and the popup starts on two hands.
    const bool joystick = save && save->GetMoveType() == MoveType::Joystick;
    gameObject().SetActive(true);
    // The handler also writes the option: a stored scheme other than Joystick becomes Touch as
    // soon as the popup opens.
    if (joystick) OnSelectOneHand();
    else OnSelectTwoHand();
    // The keyboard and the pad start on the confirm button: Enter takes the shown choice.
    if (Transform* t = transform().Find(confirmPath_))
        if (auto* s = t->gameObject().GetComponent<Button>()) EventSystem::SetFocus(s);
}

// One flag drives both marks, so exactly one choice is marked. The option changes here at once,
// but SaveOption is called only in Confirm.
void UIControlSelectPopup::Select(bool oneHand) {
    oneHand_ = oneHand;
    if (GameObject* c = oneHandCheck_.Get()) c->SetActive(oneHand);
    if (GameObject* c = twoHandCheck_.Get()) c->SetActive(!oneHand);
    if (SaveData* save = Options()) save->SetMoveType(oneHand ? MoveType::Joystick : MoveType::Touch);
}

void UIControlSelectPopup::OnSelectOneHand() { Select(true); }
void UIControlSelectPopup::OnSelectTwoHand() { Select(false); }

bool UIControlSelectPopup::IsOneHandSelected() const { return oneHand_; }

void UIControlSelectPopup::Confirm() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    IsShowing = false;
    if (SaveData* save = Options()) save->SaveOption();
    gameObject().SetActive(false);
    GameUIManager::SetCurrentJoystickActive(true);
    // Comes last, when the option holds the final choice and the joystick has been switched on
    // again.
    if (JoystickInput* joystick = GameObject::FindObjectOfType<JoystickInput>(true)) joystick->Initialize();
}

}  // namespace hamroll
