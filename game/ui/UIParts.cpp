/*
 * Shortcuts from the GameData and UIManager singletons to what screens need, with each step
 * checked so a missing one gives null.
 */
#include "game/ui/UIParts.h"

#include "engine/render/Text.h"
#include "game/core/GameData.h"
#include "game/ui/UIManager.h"

namespace hamroll::ui {

SaveData* CurrentSave() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}

PopupManager* Popups() {
    UIManager* root = UIManager::Instance();
    return root ? root->Popup() : nullptr;
}

MenuUIManager* MainMenu() {
    UIManager* root = UIManager::Instance();
    return root ? root->MainUI() : nullptr;
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// A missing part reads as "", the same as a part whose text is empty.
std::string TextOf(const Ref<Text>& text) { return text ? text->text() : std::string(); }

}  // namespace hamroll::ui
