/*
 * Steps a displayed second count up or down by mode from one repeating sequence, beside a second
 * count that rises in both modes. The sequence's handle doubles as the running flag, so both a
 * stop and the sequence's own end clear it.
 */
#include "game/core/StatusTimeChecker.h"

#include "game/core/GameCtrl.h"
#include "game/core/RunParts.h"

namespace hamroll {

void StatusTimeChecker::Initialize(TimeCheckMode mode, int initializeTime) {
    elapsedTime_ = initializeTime;
    checkmode_ = mode;
    StopTimeCheck();
    currentTask_ = StartSequence(coTimeChecker());
    adventureTime_ = 0;
}

void StatusTimeChecker::TimeExtend(int time) {
    elapsedTime_ += time;
    RunInterface::ShowElapsedTime(elapsedTime_);
}

void StatusTimeChecker::StopTimeCheck() {
    if (currentTask_) StopSequence(currentTask_);
    currentTask_ = {};
}

Sequence StatusTimeChecker::coTimeChecker() {
    co_await WaitSeconds(2.0f);
    while (true) {
        if (isPause) {
            co_await WaitEndOfFrame();
            continue;
        }
        ++adventureTime_;
        // In Adventure mode a start value of 3 shows 2, 1, 0, and the third tick calls Dead.
        elapsedTime_ += checkmode_ == TimeCheckMode::Normal ? 1 : -1;
        RunInterface::ShowElapsedTime(elapsedTime_);
        if (checkmode_ == TimeCheckMode::Adventure && elapsedTime_ <= 0) {
            GameCtrl* ctrl = GameCtrl::Current();
            if (IRunBall* ball = ctrl ? ctrl->GetBall() : nullptr) ball->Dead();
            break;
        }
        co_await WaitSeconds(1.0f);
    }
    currentTask_ = {};
}

}  // namespace hamroll
