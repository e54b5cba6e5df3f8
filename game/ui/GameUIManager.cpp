#include "game/ui/GameUIManager.h"

#include "game/core/GameCtrl.h"
#include "game/player/Player.h"

#include "game/ui/UIBossBattle.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

UIStatusPanel* GameUIManager::Status() const { return statusPanel.Get(); }
UIGameControlPanel* GameUIManager::Control() const { return controlPanel.Get(); }
UIBossBattle* GameUIManager::Boss() const { return bossPanel.Get(); }

void GameUIManager::SetParts(UIStatusPanel* status, UIGameControlPanel* control, UIBossBattle* boss) {
    statusPanel = status;
    controlPanel = control;
    bossPanel = boss;
}

void GameUIManager::StartInitialize() {
    if (auto* s = Status()) s->StartInitialize();
    if (auto* c = Control()) c->StartInitialize();
}

void GameUIManager::SetActive(bool value) { gameObject().SetActive(value); }

void GameUIManager::KillSwitch() {
    GameCtrl* ctrl = GameCtrl::Current();
    if (Player* player = ctrl ? ctrl->GetPlayer() : nullptr) player->GetDamage(KillSwitchDamage);
}

namespace {
GameUIManager* Current() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GameUI() : nullptr;
}
}  // namespace

UIStatusPanel* GameUIManager::CurrentStatus() {
    GameUIManager* g = Current();
    return g ? g->Status() : nullptr;
}
UIGameControlPanel* GameUIManager::CurrentControl() {
    GameUIManager* g = Current();
    return g ? g->Control() : nullptr;
}
UIBossBattle* GameUIManager::CurrentBoss() {
    GameUIManager* g = Current();
    return g ? g->Boss() : nullptr;
}

}  // namespace hamroll
