#include "game/core/StatusTimeChecker.h"

#include "game/core/GameCtrl.h"
#include "game/core/RunParts.h"

namespace hamroll {

void StatusTimeChecker::Initialize(TimeCheckMode mode, int initializeTime) {
    elapsedTime = initializeTime;
    checkmode_ = mode;
    StopTimeCheck();
    currentTask = StartSequence(coTimeChecker());
    adventureTime = 0;
}

void StatusTimeChecker::TimeExtend(int time) {
    elapsedTime += time;
    RunInterface::ShowElapsedTime(elapsedTime);
}

void StatusTimeChecker::StopTimeCheck() {
    if (currentTask) StopSequence(currentTask);
    currentTask = {};
}

Sequence StatusTimeChecker::coTimeChecker() {
    co_await WaitSeconds(2.0f);
    while (true) {
        if (isPause) {
            co_await WaitEndOfFrame();
            continue;
        }
        ++adventureTime;
        elapsedTime += checkmode_ == TimeCheckMode::Normal ? 1 : -1;
        RunInterface::ShowElapsedTime(elapsedTime);
        if (checkmode_ == TimeCheckMode::Adventure && elapsedTime <= 0) {
            GameCtrl* ctrl = GameCtrl::Current();
            if (IRunBall* ball = ctrl ? ctrl->GetBall() : nullptr) ball->Dead();
            break;
        }
        co_await WaitSeconds(1.0f);
    }
    currentTask = {};
}

}  // namespace hamroll
