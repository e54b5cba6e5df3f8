/*
 * Adds the main menu's own options to the shared panel: language, cloud save, data deletion,
 * outside links, credits and the developer popup. OnShow resets the language choice and fills the
 * controls, and OnHide stores the sliders whichever way the popup closes. A picked language is
 * only remembered until Back, which compares it with the current one, stores it and offers to
 * quit. Questions and notices go through the default popup of the popup layer, and their actions
 * run later, when the player confirms.
 */
#include "game/ui/UIOptionPopup.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/services/GameServices.h"
#include "engine/services/SystemLinks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDebugMode.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
PopupManager* Popups() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Popup() : nullptr;
}
// Shows a notice with a confirm text but no text for a second button. Nothing appears when there
// is no popup layer, and then the confirm action does not run either.
void Message(const std::string& detail, PopupManager::Action confirm = nullptr) {
    if (PopupManager* p = Popups()) p->ShowDefaultPopup(detail, StringLoader::GetString("UI_MENU_19"), std::move(confirm));
}
}  // namespace

void UIOptionPopup::Load(JsonReader& in) {
    UIOptionPanel::Load(in);
    in.Read("supportAddress", supportAddress);
    in.Read("facebookPage", facebookPage);
    in.Read("twitterPage", twitterPage);
}

// The base Awake comes first, as it finds and wires the shared parts. The credits' close button
// uses the same Back as the window, which only hides the credits while they are shown.
void UIOptionPopup::Awake() {
    UIOptionPanel::Awake();
    languageDropdown_ = ui::FindPart<Dropdown>(*this, "Window/Language");
    creditPanel_ = ui::FindObjectPart(*this, "Credits");
    backButtonText_ = ui::FindPart<Text>(*this, "Window/Back/Text");
    if (Dropdown* d = languageDropdown_.Get()) {
        d->options.clear();
        // The position in the list is the enum value, so OnShow and OnLanguageChanged can cast
        // between them. Spanish is treated as the last language: one added after it would be
        // missing here and refused by OnLanguageChanged unless both limits move.
        for (int i = 0; i <= static_cast<int>(LanguageSetting::Spanish); ++i)
            d->options.push_back(StringLoader::GetString("S_LANGUAGE_" + std::to_string(i)));
        d->onValueChanged = [this](int i) { OnLanguageChanged(i); };
    }
    ui::OnClick<Button>(*this, "Window/CloudSave", [this] { SaveCloud(); });
    ui::OnClick<Button>(*this, "Window/CloudLoad", [this] { LoadCloud(); });
    ui::OnClick<Button>(*this, "Window/Delete", [this] { DeleteData(); });
    ui::OnClick<Button>(*this, "Window/Contact", [this] { OnClickMailTo(); });
    ui::OnClick<Button>(*this, "Window/Facebook", [this] { OnClickFaceBook(); });
    ui::OnClick<Button>(*this, "Window/Twitter", [this] { OnClickTwitter(); });
    ui::OnClick<Button>(*this, "Window/CreditsButton", [this] { ShowCredits(); });
    ui::OnClick<Button>(*this, "Credits/Close", [this] { Back(); });
    ui::OnClick<Button>(*this, "Window/Version", [this] { OpenDebugMode(); });
    if (Transform* t = transform().Find("Window/Version/Text"))
        if (Text* text = t->gameObject().GetComponent<Text>()) text->SetText("v" + Application::version());
}

// Current and selected language start equal, so a choice left over from an earlier opening can't
// trigger the language step. The credits are hidden first, otherwise the first Back would only
// close them.
void UIOptionPopup::OnShow() {
    currentLanguage_ = selectedLanguage_ = StringLoader::Language();
    if (GameObject* c = creditPanel_.Get()) c->SetActive(false);
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    ShowStoredOptions();
    if (Text* t = backButtonText_.Get()) t->SetText(StringLoader::GetString("UI_MENU_06"));
    // The language in use: the stored one once the player has chosen, the device's before.
    if (Dropdown* d = languageDropdown_.Get()) d->SetValue(static_cast<int>(currentLanguage_), false);
}

// An open language list is closed along with the popup, and the sliders are stored here so that
// any route to Hide keeps them.
void UIOptionPopup::OnHide() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    if (Dropdown* d = languageDropdown_.Get(); d && d->IsOpen()) d->Close();
    StoreOptions();
}

void UIOptionPopup::CheckBack() {
    if (!IsTop() || !isBackButtonEnabled || !BackPressed()) return;
    TakeBack();
    Back();
}

void UIOptionPopup::OnClickDropDownButton() {
    if (Dropdown* d = languageDropdown_.Get()) d->Open();
}

// Only notes the choice; an index outside the list is ignored and the previous choice stays.
void UIOptionPopup::OnLanguageChanged(int i) {
    if (i < 0 || i > static_cast<int>(LanguageSetting::Spanish)) return;
    selectedLanguage_ = static_cast<LanguageSetting>(i);
}

bool UIOptionPopup::IsCreditsShown() const { return creditPanel_ && creditPanel_->activeSelf(); }

void UIOptionPopup::ShowCredits() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (GameObject* c = creditPanel_.Get()) c->SetActive(true);
}

// With the credits open, one press closes them and a second is needed to leave. If the language
// was changed, the notice is requested, the choice is written to the option file, and current is
// set to selected so another Back does not ask again. The notice's action captures nothing, so it
// does not depend on this popup staying open.
void UIOptionPopup::Back() {
    if (IsCreditsShown()) {
        creditPanel_->SetActive(false);
        return;
    }
    if (selectedLanguage_ != currentLanguage_) {
        Message(StringLoader::GetString("S_POPUP_31"), [] { Application::Quit(); });
        if (SaveData* save = Save()) {
            save->SetCurrentLanguage(selectedLanguage_);
            save->SaveOption();
        }
        currentLanguage_ = selectedLanguage_;
    }
    Hide();
}

// The checks run in order: debug mode only shows a notice, a player who is not signed in is asked
// to sign in, and only then comes the question whether to save or load.
void UIOptionPopup::Cloud(bool saving) {
    GameData* data = GameData::Instance();
    if (data && data->IsDebug) {
        Message(StringLoader::GetString("S_FORTEST"));
        return;
    }
    if (!GameServices::Client().IsLocalUserAuthenticated()) {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_DENIED);
        UITopMenu::AskSignIn();
        return;
    }
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    PopupManager* popups = Popups();
    if (!popups) return;
    popups->ShowDefaultPopup(StringLoader::GetString(saving ? "S_POPUP_9" : "S_POPUP_8"), StringLoader::GetString("UI_MENU_24"),
                             [saving] {
                                 // The save is looked up again when the player confirms, not held
                                 // from the time of the question, so it may be gone and is
                                 // checked.
                                 GameData* d = GameData::Instance();
                                 SaveData* save = d ? d->Save() : nullptr;
                                 if (!save) return;
                                 saving ? save->SaveCloud() : save->LoadCloud();
                             },
                             StringLoader::GetString("UI_MENU_25"));
}

void UIOptionPopup::SaveCloud() { Cloud(true); }
void UIOptionPopup::LoadCloud() { Cloud(false); }

// Nothing is deleted until the player confirms. The data is then deleted at once, and the notice
// whose button quits the game follows a frame later.
void UIOptionPopup::DeleteData() {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    PopupManager* popups = Popups();
    if (!popups) return;
    popups->ShowDefaultPopup(StringLoader::GetString("S_POPUP_6"), StringLoader::GetString("UI_MENU_19"),
                             [this] {
                                 if (SaveData* save = Save()) save->Delete();
                                 // Waiting a frame lets the question's own callback return before
                                 // the next popup is requested. The lambda must stay without
                                 // captures: it is a temporary that is gone when the coroutine
                                 // resumes, so captured values would dangle.
                                 StartSequence([]() -> Sequence {
                                     co_await WaitFrame();
                                     Message(StringLoader::GetString("S_POPUP_7"), [] { Application::Quit(); });
                                 }());
                             },
                             StringLoader::GetString("UI_MENU_20"));
}

void UIOptionPopup::OpenPage(const std::string& address, const char* what) {
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    if (address.empty()) {
        Log::Warning("options: no ", what, " address is set");
        return;
    }
    SystemLinks::Open(address);
}

void UIOptionPopup::OnClickMailTo() {
    // The empty address is caught here because SupportMail would still build a non-empty
    // "mailto:?subject=..." text, which would pass the check in OpenPage.
    if (supportAddress.empty()) return OpenPage("", "support mail");
    OpenPage(options::SupportMail(supportAddress, SystemLinks::DeviceModel(), SystemLinks::OperatingSystem()), "support mail");
}

void UIOptionPopup::OnClickFaceBook() { OpenPage(facebookPage, "first social page"); }
void UIOptionPopup::OnClickTwitter() { OpenPage(twitterPage, "second social page"); }

void UIOptionPopup::OpenDebugMode() {
    PopupManager* popups = Popups();
    if (auto* debug = popups ? popups->FindOrMake<UIDebugMode>(UIDebugMode::TemplateName) : nullptr) debug->Open();
}

}  // namespace hamroll
