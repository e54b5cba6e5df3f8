#include "game/ui/MenuUIManager.h"

#include "engine/core/Application.h"
#include "game/data/StringLoader.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

void MenuUIManager::Awake() {
    tutorial_ = gameObject().GetComponentInChildren<UIMenuTutorial>(true);
    if (!tutorial_) tutorial_ = GameObject::Create("MenuTutorial", &transform())->AddComponent<UIMenuTutorial>();
}

void MenuUIManager::Update() {
    UIManager* ui = UIManager::Instance();
    PopupManager* popup = ui ? ui->Popup() : nullptr;
    if (!popup || !UIPopupBase::BackPressed() || popup->IsPopupOpened()) return;
    UIPopupBase::TakeBack();
    popup->ShowDefaultPopup(StringLoader::GetString("S_POPUP_20"), StringLoader::GetString("UI_MENU_24"),
                            [] { Application::Quit(); }, StringLoader::GetString("UI_MENU_25"));
}

}  // namespace hamroll
