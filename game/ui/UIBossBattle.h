#pragma once
// The boss gauge and the boss introduction of the in-game interface. Only the gauge's
// visibility is kept until the boss fight is built.
#include "engine/core/Object.h"

namespace hamroll {

class UIBossBattle : public Component {
    HAMROLL_COMPONENT(UIBossBattle)
public:
    // Shows the gauge; with `full` every segment gets its undamaged look.
    void ShowGauge(bool full) { gaugeShown_ = true; (void)full; }
    void HideGauge() { gaugeShown_ = false; }
    bool IsGaugeShown() const { return gaugeShown_; }

private:
    bool gaugeShown_ = false;
};

}  // namespace hamroll
