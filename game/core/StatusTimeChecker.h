#pragma once
// The stage clocks of one run, in whole seconds. `elapsedTime` counts up from 0 in a normal
// stage (it becomes the clear time) and down from its start value in adventure mode (the ball
// dies at 0); `adventureTime` counts up in both modes (the adventure run's total time).
//
// Ticks come 2 s of game time after Initialize, then every 1 s. While `isPause` is set the tick
// sequence tests the flag once per frame, so a pause freezes the clock at a whole second and the
// first test after the flag is cleared ticks at once.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class StatusTimeChecker : public Component {
    HAMROLL_COMPONENT(StatusTimeChecker)
public:
    enum class TimeCheckMode : int { Normal = 0, Adventure = 1 };

    // Sets the clock to initializeTime in the given mode, zeroes the total clock and restarts
    // the tick sequence (a running one is stopped first).
    void Initialize(TimeCheckMode mode, int initializeTime);
    // Adds seconds to the elapsed (or, in adventure mode, remaining) time and shows it.
    void TimeExtend(int time);
    void SetPause(bool value) { isPause = value; }
    // Stops the tick sequence, if one runs.
    void StopTimeCheck();

    int ElapsedTime() const { return elapsedTime_; }
    int CalculatedAdventureTime() const { return adventureTime_; }
    TimeCheckMode checkmode() const { return checkmode_; }
    bool IsRunning() const { return static_cast<bool>(currentTask_); }

    // Pauses both clocks of this component. The stage builder sets it directly around a map
    // change; PauseTime/ResumeTime of the status manager and resurrection set it too.
    bool isPause = false;

private:
    Sequence coTimeChecker();

    int elapsedTime_ = 0;
    int adventureTime_ = 0;
    SequenceHandle currentTask_;
    TimeCheckMode checkmode_ = TimeCheckMode::Normal;
};

}  // namespace hamroll
