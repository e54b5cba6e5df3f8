#pragma once
// The in-game control panel: the pause button and the stage-clear, game-over and pause popups.
// Until those popups exist, StageClear only logs the event and sets the run's state as its popup
// would (ball's clear pose), GameOver pauses the clocks and asks with the default popup whether
// to restart or go to the main menu, and IsPause is always false.
#include "engine/core/Object.h"

namespace hamroll {

class UIGameControlPanel : public Component {
    HAMROLL_COMPONENT(UIGameControlPanel)
public:
    void StartInitialize();
    // Opens the pause popup (to come; until then the game's time and sound stop only while the
    // window is in the background, see Time::backgroundPaused).
    void Pause() {}
    // The stage is won: boss gauge and status panel hidden, the ball's clear pose.
    void StageClear();
    // The ball died: clocks paused, boss gauge and status panel hidden.
    void GameOver();
    void SetPauseButtonVisible(bool value) { pauseButtonVisible_ = value; }
    // The pause popup is open.
    bool IsPause() const { return false; }
    void Hide() { visible_ = false; }
    void Show() { visible_ = true; }

    // The window lost or regained the foreground during play: Pause(), unless the clear or
    // game-over popup is up or the run is being left.
    void OnApplicationPause(bool paused) override;

    bool IsStageClearShown() const { return stageClearShown_; }
    bool IsGameOverShown() const { return gameOverShown_; }
    bool IsPauseButtonVisible() const { return pauseButtonVisible_; }

private:
    bool stageClearShown_ = false;
    bool gameOverShown_ = false;
    bool pauseButtonVisible_ = true;
    bool visible_ = true;
};

}  // namespace hamroll
