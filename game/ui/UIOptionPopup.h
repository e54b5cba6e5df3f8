#pragma once
// The options popup of the main menu: the shared volume, move-type, flashing and key-binding
// controls (UIOptionPanel), the language (applied at the next start: leaving the popup after
// a change says so and quits), cloud save and load, deleting all data (then quitting), the
// support mail, the two social pages, the credits and, behind the version line, the developer
// popup.
//
// The support address and the page addresses are authored values ("supportAddress",
// "facebookPage", "twitterPage"); opening one hands it to the system (SystemLinks). Further
// parts: the Dropdown "Window/Language", the panel "Credits", the label "Window/Back/Text",
// the buttons "Window/CloudSave", "Window/CloudLoad", "Window/Delete", "Window/Contact",
// "Window/Facebook", "Window/Twitter", "Window/CreditsButton", "Credits/Close" and
// "Window/Version" (its "Text" shows the version).
#include <string>

#include "game/data/StringLoader.h"
#include "game/ui/UIOptionPanel.h"

namespace hamroll {

class Dropdown;

class UIOptionPopup : public UIOptionPanel {
    HAMROLL_COMPONENT(UIOptionPopup)
public:
    static constexpr const char* TemplateName = "UIOptionPopup";
    using LanguageSetting = StringLoader::LanguageSetting;

    void OnClickDropDownButton();
    void OnLanguageChanged(int i);
    void SaveCloud();
    void LoadCloud();
    void DeleteData();
    void OnClickMailTo();
    void OnClickFaceBook();
    void OnClickTwitter();
    void ShowCredits();
    void OpenDebugMode();
    // Credits shown: hides them and stops. Otherwise the language step, then hides the popup.
    void Back() override;

    bool IsCreditsShown() const;
    LanguageSetting SelectedLanguage() const { return selectedLanguage_; }

    std::string supportAddress;
    std::string facebookPage;
    std::string twitterPage;

    void Awake() override;
    void OnShow() override;
    // Any close: the cancel sound, the slider values stored, the option file written.
    void OnHide() override;
    // The back key does what the back button does, so a language change is never dropped.
    void CheckBack() override;
    // Authored values: "supportAddress", "facebookPage", "twitterPage".
    void Load(JsonReader& in) override;

private:
    void Cloud(bool save);
    void OpenPage(const std::string& address, const char* what);

    Ref<Dropdown> languageDropdown_;
    Ref<GameObject> creditPanel_;
    Ref<Text> backButtonText_;
    LanguageSetting currentLanguage_ = LanguageSetting::English;
    LanguageSetting selectedLanguage_ = LanguageSetting::English;
};

}  // namespace hamroll
