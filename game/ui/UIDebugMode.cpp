/*
 * Tester shortcuts that write directly to the save and then report with a message popup. Both
 * cheats fetch the save through DebugSave, which gives null unless the debug flag is on, so the
 * flag is tested at each press and not just on opening. After a change they refresh the part of
 * the menu that shows it.
 */
#include "game/ui/UIDebugMode.h"

#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
SaveData* DebugSave() {
    GameData* data = GameData::Instance();
    return data && data->IsDebug ? data->Save() : nullptr;
}
// Without a UIManager or its popup manager the message is dropped silently.
void Message(const std::string& detail, const std::string& confirm) {
    UIManager* ui = UIManager::Instance();
    if (PopupManager* p = ui ? ui->Popup() : nullptr) p->ShowDefaultPopup(detail, confirm);
}
// The menu shows the record afresh when entered: only a menu already made needs a refresh.
MenuUIManager* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->MadeMainUI() : nullptr;
}
constexpr const char* kGood = "굿";
}  // namespace

void UIDebugMode::Awake() {
    ui::OnClick<Button>(*this, "Window/AllMapOpen", [this] { AllMapOpen(); });
    ui::OnClick<Button>(*this, "Window/Coin10000", [this] { Coin10000(); });
    ui::OnClick<Button>(*this, "Window/Back", [this] { Back(); });
}

void UIDebugMode::Open() {
    if (DebugSave()) Show();
    else Message("ERROR", StringLoader::GetString("UI_MENU_19"));
}

void UIDebugMode::AllMapOpen() {
    SaveData* save = DebugSave();
    if (!save) return;
    // The flags are walked as numbers from 0 up to and including STAGE10BOSS, so the order of the
    // enum decides which maps open. Only records at 0 are raised to 1; a map with 3 keeps its 3.
    for (int flag = 0; flag <= static_cast<int>(SaveData::MapFlag::STAGE10BOSS); ++flag)
        if (save->GetMapClear(static_cast<SaveData::MapFlag>(flag)) == 0) save->SetMapClear(static_cast<SaveData::MapFlag>(flag), 1);
    // Has to follow the loop, which would otherwise raise this 0 to 1 again.
    save->SetForceMapClear(SaveData::MapFlag::STAGE10BOSS, 0);
    Message("축하드립니다! 이제 모든 세상이 당신의 영역입니다! 정말 멋져요...", kGood);
    if (MenuUIManager* menu = Menu())
        if (UIMenuPanel* stages = menu->StageSelect()) stages->Refresh();
}

void UIDebugMode::Coin10000() {
    SaveData* save = DebugSave();
    if (!save) return;
    // Replaces the balance instead of adding to it: 250 and 25000 both become 10000.
    save->SetCoin(10000, SaveData::Operation::Overwrite);
    Message("축하드립니다! 당신은 지상 최고의 부자입니다! 정말 멋져요...", kGood);
    if (MenuUIManager* menu = Menu())
        if (UITopMenu* top = menu->TopMenu()) top->Refresh();
}

void UIDebugMode::Back() { Hide(); }

}  // namespace hamroll
