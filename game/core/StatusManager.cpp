#include "game/core/StatusManager.h"

#include <algorithm>

#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusTimeChecker.h"
#include "game/core/StageFlow.h"
#include "game/player/Player.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {
UIStatusPanel* Panel() { return GameUIManager::CurrentStatus(); }

void RefreshPanel() {
    if (UIStatusPanel* status = Panel()) status->Refresh();
}

Player* Ball() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetPlayer() : nullptr;
}
}  // namespace

void StatusManager::SetTimeChecker(StatusTimeChecker* checker) { timeChecker = checker; }
StatusTimeChecker* StatusManager::GetTimeChecker() const { return timeChecker.Get(); }

void StatusManager::Awake() {
    if (!timeChecker) timeChecker = GetComponent<StatusTimeChecker>();
}

void StatusManager::Setup(const Data_HamsterRow& stat, const Data_BallRow& ball) {
    isStarBonusPause = false;
    StatusTimeChecker* checker = timeChecker.Get();
    if (checker) checker->SetPause(false);
    OriginHam_ = stat;
    OriginBall_ = ball;
    maxHp = stat.m_MaxHP + ball.m_HPUp;
    CurrentHP_ = maxHp;
    CurrentHoldKeys_ = 0;

    GameData* data = GameData::Instance();
    if (data && data->CurrentStage == StageType::Adventure) {
        bonusTimeLeft = 0;
        if (UIStatusPanel* status = Panel()) status->SetBonusTime(0);
        if (checker) checker->Initialize(StatusTimeChecker::TimeCheckMode::Adventure, Constant::AdventureModeTime);
    } else {
        bonusTimeLeft = data ? data->CurrentActTimeLimit : 0;
        if (UIStatusPanel* status = Panel()) status->SetBonusTime(bonusTimeLeft);
        if (checker) checker->Initialize(StatusTimeChecker::TimeCheckMode::Normal, 0);
    }
    if (_currentTask) StopSequence(_currentTask);
    _currentTask = StartSequence(coTimer());
}

Sequence StatusManager::coTimer() {
    IsTimeOut_ = false;
    co_await WaitSeconds(2.0f);
    while (true) {
        if (isStarBonusPause) {
            co_await WaitEndOfFrame();
            continue;
        }
        bonusTimeLeft = std::max(bonusTimeLeft - 1, 0);
        if (UIStatusPanel* status = Panel()) status->SetBonusTime(bonusTimeLeft);
        if (bonusTimeLeft <= 0) {
            IsTimeOut_ = true;
            break;
        }
        co_await WaitSeconds(1.0f);
    }
    _currentTask = {};
}

void StatusManager::GetKey(int value) {
    CurrentHoldKeys_ += value;
    GameCtrl* ctrl = GameCtrl::Current();
    if (IStageFlow* map = ctrl ? ctrl->GetStageFlow() : nullptr) map->CheckKey();
    RefreshPanel();
    if (Player* ball = Ball()) {
        ball->AddKeyEffect();
        ball->VisibleSweatEffect(IsKeyFull());
    }
}

void StatusManager::ResetKeys() {
    CurrentHoldKeys_ = 0;
    if (Player* ball = Ball()) ball->ClearKeyEffect();
    RefreshPanel();
}

void StatusManager::GetDamage(int value) {
    CurrentHP_ = std::clamp(CurrentHP_ - value, 0, std::max(maxHp, 0));
    RefreshPanel();
}

void StatusManager::TimeExtend(int value) {
    if (StatusTimeChecker* checker = timeChecker.Get()) checker->TimeExtend(value);
}

void StatusManager::PauseTime() {
    isStarBonusPause = true;
    if (StatusTimeChecker* checker = timeChecker.Get()) checker->SetPause(true);
}

void StatusManager::ResumeTime() {
    isStarBonusPause = false;
    if (StatusTimeChecker* checker = timeChecker.Get()) checker->SetPause(false);
}

int StatusManager::ElapsedTime() const {
    StatusTimeChecker* checker = timeChecker.Get();
    return checker ? checker->ElapsedTime() : 0;
}

int StatusManager::TotalElapsedTime() const {
    StatusTimeChecker* checker = timeChecker.Get();
    return checker ? checker->CalculatedAdventureTime() : 0;
}

}  // namespace hamroll
