#pragma once
// The boss fight controller of the game scene. Until the boss fight is built there is never a
// fight on: StopBossAct has nothing to stop.
#include "engine/core/Object.h"

namespace hamroll {

class BossBattleManager : public Component {
    HAMROLL_COMPONENT(BossBattleManager)
public:
    // Ends any boss fight left from the previous run.
    void StopBossAct() { isBossBattle_ = false; }
    bool IsBossBattle() const { return isBossBattle_; }

private:
    bool isBossBattle_ = false;
};

}  // namespace hamroll
