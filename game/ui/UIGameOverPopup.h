#pragma once
// The game-over popup: one resurrection per run for a vitamin (the hamster stands up, the
// 3-2-1 countdown, the run goes on), a retry that costs seeds unless the act has all three
// stars, and quit. In adventure mode it shows how far the run got.
#include <string>

#include "engine/core/Sequence.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class UIGameOverPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIGameOverPopup)
public:
    static constexpr const char* restartButtonString = "S_INGAME_2";
    static constexpr const char* resurrectionString = "S_INGAME_4";
    static constexpr const char* quitString = "S_INGAME_3";

    void Quit();
    void Restart();
    void Resurrection();
    // A resurrection can be bought now (one per run, a vitamin held).
    bool CanResurrect() const;
    bool IsBusy() const { return isClicked_; }

    void Awake() override;
    void OnShow() override;

private:
    Sequence Revive();
    void DoRestart(int cost);
    bool isClicked_ = false;
    bool reviveCounted_ = false;
    float beforeTimeScale_ = 1;
};

}  // namespace hamroll
