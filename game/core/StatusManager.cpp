/*
 * Keeps one run's hit points, keys and bonus countdown, and passes changes on to the interface,
 * the stage flow and the ball. Setup resets the state and starts coTimer, which lowers the
 * countdown to zero and then marks the time-out. The clock component is separate, may be absent,
 * and is paused together with the countdown by PauseTime.
 */
#include "game/core/StatusManager.h"

#include <algorithm>

#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/RunParts.h"
#include "game/core/StatusTimeChecker.h"
#include "game/core/StageFlow.h"

namespace hamroll {

namespace {
IRunBall* Ball() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetBall() : nullptr;
}
}  // namespace

void StatusManager::SetTimeChecker(StatusTimeChecker* checker) { timeChecker_ = checker; }
StatusTimeChecker* StatusManager::GetTimeChecker() const { return timeChecker_.Get(); }

void StatusManager::Awake() {
    if (!timeChecker_) timeChecker_ = GetComponent<StatusTimeChecker>();
}

void StatusManager::Setup(const Data_HamsterRow& stat, const Data_BallRow& ball) {
    // The previous run may have ended while paused, so both pauses are lifted first.
    isStarBonusPause = false;
    StatusTimeChecker* checker = timeChecker_.Get();
    if (checker) checker->SetPause(false);
    OriginHam_ = stat;
    OriginBall_ = ball;
    maxHp_ = stat.m_MaxHP + ball.m_HPUp;
    CurrentHP_ = maxHp_;
    CurrentHoldKeys_ = 0;

    GameData* data = GameData::Instance();
    if (data && data->CurrentStage == StageType::Adventure) {
        bonusTimeLeft_ = 0;
        RunInterface::ShowBonusTime(0);
        if (checker) checker->Initialize(StatusTimeChecker::TimeCheckMode::Adventure, Constant::AdventureModeTime);
    } else {
        bonusTimeLeft_ = data ? data->CurrentActTimeLimit : 0;
        RunInterface::ShowBonusTime(bonusTimeLeft_);
        if (checker) checker->Initialize(StatusTimeChecker::TimeCheckMode::Normal, 0);
    }
    // A countdown left from the previous run would otherwise go on beside the new one and take off
    // two seconds per second.
    if (currentTask_) StopSequence(currentTask_);
    currentTask_ = StartSequence(coTimer());
}

Sequence StatusManager::coTimer() {
    IsTimeOut_ = false;
    // The first second is taken off after this delay: a limit of 60 shows 59 at 2 s and reaches 0
    // at 61 s. A limit of 0, as in adventure mode, times out right after the delay.
    co_await WaitSeconds(2.0f);
    while (true) {
        // The pause is tested between ticks only, then polled each frame; a wait already under way
        // is not cut short.
        if (isStarBonusPause) {
            co_await WaitEndOfFrame();
            continue;
        }
        bonusTimeLeft_ = std::max(bonusTimeLeft_ - 1, 0);
        RunInterface::ShowBonusTime(bonusTimeLeft_);
        if (bonusTimeLeft_ <= 0) {
            IsTimeOut_ = true;
            break;
        }
        co_await WaitSeconds(1.0f);
    }
    // Forgets the finished sequence, so the next Setup has nothing to stop.
    currentTask_ = {};
}

void StatusManager::GetKey(int value) {
    // The count must change first, since IsKeyFull below reads it. No upper limit is applied here.
    CurrentHoldKeys_ += value;
    GameCtrl* ctrl = GameCtrl::Current();
    if (IStageFlow* map = ctrl ? ctrl->GetStageFlow() : nullptr) map->CheckKey();
    RunInterface::RefreshStatus();
    if (IRunBall* ball = Ball()) {
        ball->AddKeyEffect();
        ball->VisibleSweatEffect(IsKeyFull());
    }
}

void StatusManager::ResetKeys() {
    CurrentHoldKeys_ = 0;
    if (IRunBall* ball = Ball()) ball->ClearKeyEffect();
    RunInterface::RefreshStatus();
}

void StatusManager::GetDamage(int value) {
    // With 2 of 5 HP, a value of -9 gives 11, clamped to 5. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    CurrentHP_ = std::clamp(CurrentHP_ - value, 0, std::max(maxHp_, 0));
    RunInterface::RefreshStatus();
}

void StatusManager::TimeExtend(int value) {
    if (StatusTimeChecker* checker = timeChecker_.Get()) checker->TimeExtend(value);
}

void StatusManager::PauseTime() {
    isStarBonusPause = true;
    if (StatusTimeChecker* checker = timeChecker_.Get()) checker->SetPause(true);
}

void StatusManager::ResumeTime() {
    isStarBonusPause = false;
    if (StatusTimeChecker* checker = timeChecker_.Get()) checker->SetPause(false);
}

int StatusManager::ElapsedTime() const {
    StatusTimeChecker* checker = timeChecker_.Get();
    return checker ? checker->ElapsedTime() : 0;
}

int StatusManager::TotalElapsedTime() const {
    StatusTimeChecker* checker = timeChecker_.Get();
    return checker ? checker->CalculatedAdventureTime() : 0;
}

}  // namespace hamroll
