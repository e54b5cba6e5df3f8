#pragma once
// The in-game control panel: the pause button and the stage-clear, game-over and pause popups
// (each made from its template on the popup layer the first time it is asked for, so a run
// that is never paused, lost or won makes none). Escape or the pad's Start also pause while
// the pause button is shown.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Button;
class UIPausePopup;
class UIGameOverPopup;
class UIStageClearPopup;

class UIGameControlPanel : public Component {
    HAMROLL_COMPONENT(UIGameControlPanel)
public:
    void StartInitialize();
    // Opens the pause popup (ignored while it is open).
    void Pause();
    // The stage is won: the clear popup, boss gauge and status panel hidden, the ball's clear pose.
    void StageClear();
    // The ball died: clocks paused, the game-over popup, boss gauge and status panel hidden.
    void GameOver();
    void SetPauseButtonVisible(bool value);
    // The ball came back after a game over: the pause button again, and a later death counts.
    void Resurrected();
    // The pause popup is open.
    bool IsPause() const;
    void Hide();
    void Show();

    // The window lost or regained the foreground during play: Pause(), unless the clear or
    // game-over popup is up, a restart or quit is under way or a scene change runs.
    void OnApplicationPause(bool paused) override;
    void Update() override;

    bool IsStageClearShown() const { return stageClearShown_; }
    bool IsGameOverShown() const { return gameOverShown_; }
    bool IsPauseButtonVisible() const { return pauseButtonVisible_; }
    // The popups, made when first asked for (null only when the template is missing).
    UIPausePopup* PausePopup();
    UIGameOverPopup* GameOverPopup();
    UIStageClearPopup* ClearPopup();

    // Authored values: "pauseButton" (child path).
    void Load(JsonReader& in) override;

private:
    void FindPauseButton();
    std::string pausePath_;
    Ref<Button> pauseButton_;
    Ref<UIPausePopup> pausePopup_;
    Ref<UIGameOverPopup> gameOverPopup_;
    Ref<UIStageClearPopup> clearPopup_;
    bool stageClearShown_ = false;
    bool gameOverShown_ = false;
    bool pauseButtonVisible_ = true;
    bool visible_ = true;
};

}  // namespace hamroll
