/*
 * Runs one visit to the game scene: Awake takes over as the current controller, and GameInitialize
 * turns the choice held in GameData into a run by looking up the table rows, setting up the
 * status, loading the map and spending the item. Restart and Quit save, raise the pause flags and
 * hand over to the scene changer, while Resurrection continues the run in place. GameInitialize
 * can run several times on one controller, so it resets per-run state itself.
 */
#include "game/core/GameCtrl.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DebugOverlay.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/core/StatusTimeChecker.h"
#include "game/data/TableManager.h"
#include "game/core/StageFlow.h"
#include "game/core/RunParts.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {
GameCtrl* gCurrent = nullptr;
}

// ---- AdventureCheck ----

int GameCtrl::AdventureCheck::CoinDoorBonusOf(int world) {
    // World 1 gives 15, world 4 gives 24 and world 6 reaches 30, where later worlds stay.
    return std::clamp(Constant::MinCoinDoor + Constant::CoinDoorAdd * (world - 1), Constant::MinCoinDoor,
                      Constant::MaxCoinDoor);
}

void GameCtrl::AdventureCheck::Flush(int world) {
    earnCoin = heartDoor = timeDoor = coinDoor = 0;
    CoinDoorBonus = CoinDoorBonusOf(world);
    IsCoinDoorClosed.fill(false);
}

bool GameCtrl::AdventureCheck::IsClosed(int index) const {
    return index >= 0 && index < CoinDoorCount && IsCoinDoorClosed[index];
}

// ---- GameCtrl ----

GameCtrl::~GameCtrl() {
    // gCurrent is a plain pointer, so the destructor repeats the check in OnDestroy to keep it
    // from outliving the controller.
    if (gCurrent == this) gCurrent = nullptr;
}

GameCtrl* GameCtrl::Current() { return gCurrent; }

void GameCtrl::SetStatusManager(StatusManager* s) { Stat_ = s; }
StatusManager* GameCtrl::GetStatusManager() const { return Stat_.Get(); }
Player* GameCtrl::GetPlayer() const { return player_.Get(); }
// ball_ is a plain pointer that is not reset when the ball goes away, so the Ref to the same
// object decides whether it may be handed out. GetStageFlow, GetBossFight and ShowTutorial follow
// the same rule.
IRunBall* GameCtrl::GetBall() const { return player_ ? ball_ : nullptr; }
MapManager* GameCtrl::GetMapManager() const { return mapManager_.Get(); }
IStageFlow* GameCtrl::GetStageFlow() const { return mapManager_ ? stageFlow_ : nullptr; }
EffectManager* GameCtrl::GetEffectManager() const { return effectManager_.Get(); }
BulletPool* GameCtrl::GetBulletPool() const { return bulletPool_.Get(); }
BossBattleManager* GameCtrl::GetBossBattleManager() const { return boss_.Get(); }
IBossFight* GameCtrl::GetBossFight() const { return boss_ ? bossFight_ : nullptr; }
TutorialGuide* GameCtrl::GetTutorialGuide() const { return guide_.Get(); }
void GameCtrl::ShowTutorial(int index) {
    if (guide_.Get() && guideApi_) guideApi_->ShowTutorial(index);
}

void GameCtrl::Awake() {
    if (gCurrent && gCurrent != this) GameObject::Destroy(&gCurrent->gameObject());
    // Assigned after the old controller's Destroy, so this one ends up current whether the old
    // OnDestroy runs at once or later: a late one finds another pointer here and leaves it alone.
    gCurrent = this;
    GameData* data = GameData::Instance();
    AdventureChecker.Flush(data ? static_cast<int>(data->CurrentWorld) : 1);
    GameInitialize();
    const int playerLayer = Layers::NameToLayer("Player");
    const int monsterLayer = Layers::NameToLayer("Monster");
    // If either layer name is unknown, the collision settings are left as they are.
    if (playerLayer >= 0 && monsterLayer >= 0) {
        Physics2D::IgnoreLayerCollision(playerLayer, monsterLayer, true);
        Physics2D::IgnoreLayerCollision(monsterLayer, monsterLayer, true);
    }
    AddDebugLines();
}

void GameCtrl::OnDestroy() {
    // The overlay keeps its lines until they are removed by id; left in place, they would appear
    // twice once the next controller adds its own.
    for (int id : debugLines_) DebugOverlay::RemoveLine(id);
    debugLines_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void GameCtrl::GameInitialize() {
    isPause_ = false;
    IsQuitOrRestart_ = false;
    IsNoMiss = true;
    hasRun_ = false;

    GameData* data = GameData::Instance();
    TableManager* tables = TableManager::Instance();
    const int hamsterIndex = data ? data->CurrentHamsterIndex() : 0;
    const int ballIndex = data ? data->CurrentBallIndex() : 0;
    const Data_HamsterRow* hamster = tables ? tables->HamsterList.GetRow(hamsterIndex) : nullptr;
    const Data_BallRow* ball = tables ? tables->BallList.GetRow(ballIndex) : nullptr;
    if (!hamster) {
        Log::Error("에러 : 그런 햄스터는 지구상에 존재하지 않아요. : ", hamsterIndex);
        return;
    }
    // A ball missing from the table adds nothing to the hamster's values.
    static const Data_BallRow kNoBall;
    if (!ball) {
        Log::Error("ball ", ballIndex, " is not in ", TableManager::tablePath, "Data_Ball; the run uses no ball bonus");
        ball = &kNoBall;
    }

    int world = data ? static_cast<int>(data->CurrentWorld) : 1;
    int stage = data ? static_cast<int>(data->CurrentStage) : 1;
    if (data && data->IsTutorial) {
        // Entering the tutorial moves a progress of -1 to 0 and writes the save at once. Any other
        // value is kept, so replaying the tutorial does not reset it.
        if (SaveData* save = data->Save(); save && save->GetTutorialStageClear() == -1) {
            save->SetTutorialStageClear(0);
            save->Save();
        }
        data->CurrentActTimeLimit = 0;
        // Stage 0 is what LoadStage receives for the tutorial, whatever stage GameData holds.
        stage = 0;
    }

    if (StatusManager* stat = Stat_.Get()) stat->Setup(*hamster, *ball);
    // Gives back the one revival that Resurrection() uses up.
    IsCanResurrection_ = true;

    IStageFlow* map = GetStageFlow();
    // Without GameData this takes the LoadStage branch with world 1, stage 1.
    if (data && data->CurrentStage == StageType::Adventure) {
        if (map) map->LoadAdventureMode(world);
    } else {
        // A repeated GameInitialize may find the previous run's boss fight still going, so it is
        // stopped before the new stage is built.
        if (IBossFight* b = GetBossFight()) b->StopBossAct();
        if (map) map->LoadStage(world, stage);
    }
    // Called even when no item is chosen, because that path clears the effects of an earlier one.
    UseItem();
    if (IRunBall* p = GetBall()) p->Refresh();
    RunInterface::RefreshCamera();
    hasRun_ = true;
}

void GameCtrl::UseItem() {
    GameData* data = GameData::Instance();
    const int item = data ? data->CurrentItemIndex : -1;
    IRunBall* p = GetBall();
    // Also taken without GameData, since item is then -1. Clearing the flag and both buffs keeps
    // an earlier run's item from carrying over.
    if (item < 0) {
        IsMasterKeyGet_ = false;
        if (p) {
            p->SetBoostBuff(0);
            p->SetInvincibleBuff(0);
        }
        return;
    }
    // data cannot be null here, because a null one gives -1 and returns above. The index doubles
    // as the ItemType value: 2 takes one Nut from the stock and sets the boost buff to 2.
    if (SaveData* save = data->Save()) save->SetItemCount(item, 1, SaveData::Operation::Sub);
    switch (static_cast<Constant::ItemType>(item)) {
        case Constant::ItemType::MasterKey: IsMasterKeyGet_ = true; break;
        case Constant::ItemType::Almond:
            if (p) p->SetInvincibleBuff(1);
            break;
        case Constant::ItemType::Nut:
            if (p) p->SetBoostBuff(2);
            break;
        case Constant::ItemType::Vitamin: break;
    }
    // Back to "no item", so the next GameInitialize does not spend a second one unless the player
    // chooses again.
    data->CurrentItemIndex = -1;
}

bool GameCtrl::IsPause() const {
    // isPause_ covers a restart or quit and stays set until GameInitialize clears it; the pause
    // popup is seen through ControlPaused.
    return isPause_ || RunInterface::ControlPaused();
}

void GameCtrl::HideBossGauge() {
    RunInterface::HideBossGauge();
}

void GameCtrl::Restart() {
    IsQuitOrRestart_ = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(false);
    if (GameData* data = GameData::Instance(); data && data->Save()) data->Save()->Save();
    isPause_ = true;
    HideBossGauge();
    if (SceneChanger* changer = SceneChanger::Instance()) {
        changer->SetDuringMoveScene(true);
        changer->StartRestartSequence();
    } else {
        // Without a scene changer (a bare game scene) the run is rebuilt at once.
        GameInitialize();
    }
}

void GameCtrl::Resurrection() {
    // The flag is cleared here but not tested, so the once-per-run limit rests on callers reading
    // IsCanResurrection() first.
    IsCanResurrection_ = false;
    StatusManager* stat = Stat_.Get();
    if (stat) stat->ResumeTime();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM(SoundLibrary::GROUP::BGM, sound->CurrentPlayedBGM(), false);
    if (IRunBall* p = GetBall()) p->Resurrection();
    if (stat) stat->TimeExtend(180);
    // The gauge returns only if a boss battle is under way; reviving elsewhere in a stage leaves
    // it hidden.
    if (IBossFight* b = GetBossFight(); b && b->IsBossBattle()) RunInterface::ShowBossGauge();
}

void GameCtrl::Quit() {
    IsQuitOrRestart_ = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(false);
    if (GameData* data = GameData::Instance(); data && data->Save()) data->Save()->Save();
    isPause_ = true;
    HideBossGauge();
    // Freezes scaled time during the move to the menu. Both branches below end in OnTransitionEnd,
    // since a scale left at 0 would freeze the next scene too.
    Time::SetTimeScale(0);
    if (SceneChanger* changer = SceneChanger::Instance())
        changer->MoveScene(SceneChanger::SceneFlow::MainMenu, [] { OnTransitionEnd(); });
    else
        OnTransitionEnd();
}

// Static, so the callback needs no controller: the game scene and this object may be gone by the
// time the move completes.
void GameCtrl::OnTransitionEnd() { Time::SetTimeScale(1); }

void GameCtrl::AddDebugLines() {
    // The line callbacks capture nothing and look up Current() on each call, so they give a
    // placeholder or an empty string when the controller or the part they read is gone.
    debugLines_.push_back(DebugOverlay::AddLine([] {
        GameCtrl* ctrl = Current();
        StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
        if (!stat) return std::string("run: none");
        return "HP " + std::to_string(stat->CurrentHP()) + "/" + std::to_string(stat->MaxHp()) + "  keys " +
               std::to_string(stat->CurrentHoldKeys()) + "/" + std::to_string(stat->KeyCapacity());
    }));
    debugLines_.push_back(DebugOverlay::AddLine([] {
        GameCtrl* ctrl = Current();
        StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
        if (!stat) return std::string();
        return "bonus " + std::to_string(stat->BonusTimeLeft()) + (stat->IsTimeOut() ? " (out)" : "") + "  time " +
               std::to_string(stat->ElapsedTime()) + "  total " + std::to_string(stat->TotalElapsedTime()) +
               (stat->isStarBonusPause ? "  paused" : "");
    }));
    debugLines_.push_back(DebugOverlay::AddLine([] {
        GameCtrl* ctrl = Current();
        IStageFlow* map = ctrl ? ctrl->GetStageFlow() : nullptr;
        return map ? map->DebugLine() : std::string();
    }));
}

}  // namespace hamroll
