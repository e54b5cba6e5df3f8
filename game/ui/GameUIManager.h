#pragma once
// The part of the interface that is active in the game scene: status panel, control panel and
// boss panel (the start banner, tutorial panel and joystick join them later).
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class UIStatusPanel;
class UIGameControlPanel;
class UIBossBattle;

class GameUIManager : public Component {
    HAMROLL_COMPONENT(GameUIManager)
public:
    UIStatusPanel* Status() const;
    UIGameControlPanel* Control() const;
    UIBossBattle* Boss() const;
    void SetParts(UIStatusPanel* status, UIGameControlPanel* control, UIBossBattle* boss);

    // Entering the game flow, after the run has been set up (also after a restart).
    void StartInitialize();
    void SetActive(bool value);
    // A tester's switch: deals 999 damage to the ball, which always kills it. Nothing in the
    // game logic calls it; the debug overlay's F6 key does.
    void KillSwitch();
    static constexpr int KillSwitchDamage = 999;

    // The panels of the interface root's game part, or null outside it.
    static UIStatusPanel* CurrentStatus();
    static UIGameControlPanel* CurrentControl();
    static UIBossBattle* CurrentBoss();

private:
    Ref<UIStatusPanel> statusPanel;
    Ref<UIGameControlPanel> controlPanel;
    Ref<UIBossBattle> bossPanel;
};

}  // namespace hamroll
