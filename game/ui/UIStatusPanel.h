#pragma once
// The in-game status panel: HP hearts, key counter, the act's bonus countdown, the elapsed
// time and the map progress. The clocks and the status manager push their values here; until
// the HUD is built this panel keeps the values it was given (the debug overlay shows them).
#include "engine/core/Object.h"

namespace hamroll {

class UIStatusPanel : public Component {
    HAMROLL_COMPONENT(UIStatusPanel)
public:
    void StartInitialize();
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    // Keys, hearts and map progress are read again from the status manager and the builder.
    void Refresh() { ++refreshCount_; }
    // Seconds shown on the bonus countdown and the elapsed-time text.
    void SetBonusTime(int seconds) { bonusTime_ = seconds; }
    void SetElapsedTime(int seconds) { elapsedTime_ = seconds; }

    bool IsVisible() const { return visible_; }
    int BonusTime() const { return bonusTime_; }
    int ElapsedTimeShown() const { return elapsedTime_; }
    int RefreshCount() const { return refreshCount_; }

private:
    bool visible_ = true;
    int bonusTime_ = 0;
    int elapsedTime_ = 0;
    int refreshCount_ = 0;
};

}  // namespace hamroll
