#include "game/ui/UIGameControlPanel.h"

#include "engine/core/Log.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusManager.h"
#include "game/player/Player.h"
#include "game/data/StringLoader.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {
void HideBossAndStatus() {
    if (auto* boss = GameUIManager::CurrentBoss()) boss->HideGauge();
    if (auto* status = GameUIManager::CurrentStatus()) status->Hide();
}

std::string StageName() {
    GameData* data = GameData::Instance();
    if (!data) return "?";
    return std::to_string(static_cast<int>(data->CurrentWorld)) + "-" +
           (data->IsTutorial ? std::string("tutorial") : std::to_string(static_cast<int>(data->CurrentStage)));
}
}  // namespace

void UIGameControlPanel::OnApplicationPause(bool) {
    if (!visible_ || stageClearShown_ || gameOverShown_) return;
    if (GameCtrl* ctrl = GameCtrl::Current(); ctrl && ctrl->IsQuitOrRestart()) return;
    Pause();
}

void UIGameControlPanel::StartInitialize() {
    pauseButtonVisible_ = true;
    stageClearShown_ = false;
    gameOverShown_ = false;
}

void UIGameControlPanel::StageClear() {
    stageClearShown_ = true;
    pauseButtonVisible_ = false;
    HideBossAndStatus();
    GameCtrl* ctrl = GameCtrl::Current();
    StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
    if (stat)
        Log::Info("stage ", StageName(), " cleared: time ", stat->ElapsedTime(), " s, HP ", stat->CurrentHP(), "/",
                  stat->MaxHp(), stat->IsTimeOut() ? ", bonus time lost" : ", bonus time kept");
    else
        Log::Info("stage ", StageName(), " cleared");
    if (Player* player = ctrl ? ctrl->GetPlayer() : nullptr) player->StageClear();
}

void UIGameControlPanel::GameOver() {
    GameCtrl* ctrl = GameCtrl::Current();
    StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
    if (stat) stat->PauseTime();
    gameOverShown_ = true;
    pauseButtonVisible_ = false;
    HideBossAndStatus();
    Log::Info("game over in stage ", StageName(), stat ? ": HP " + std::to_string(stat->CurrentHP()) : std::string());
    // Until the game-over window is authored the default popup offers the two ways on.
    UIManager* ui = UIManager::Instance();
    if (PopupManager* popup = ui ? ui->Popup() : nullptr)
        popup->ShowDefaultPopup(
            StringLoader::GetString("S_UI_GAME_OVER"), StringLoader::GetString("S_INGAME_2"),
            [] { if (GameCtrl* c = GameCtrl::Current()) c->Restart(); }, StringLoader::GetString("S_INGAME_3"),
            [] { if (GameCtrl* c = GameCtrl::Current()) c->Quit(); });
}

}  // namespace hamroll
