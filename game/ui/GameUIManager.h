#pragma once
// The part of the interface that is active in the game scene: the stage banner, the status
// panel, the control panel with the result popups, the boss panel and the resurrection
// countdown.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerDebugKeys.h"

namespace hamroll {

class UIGameStartPanel;
class UIStatusPanel;
class UIGameControlPanel;
class UIBossBattle;
class RegenerationCounter;
class JoystickInput;

class GameUIManager : public Component {
    HAMROLL_COMPONENT(GameUIManager)
public:
    UIGameStartPanel* Start() const;
    UIStatusPanel* Status() const;
    UIGameControlPanel* Control() const;
    UIBossBattle* Boss() const;
    RegenerationCounter* Counter() const;
    // The phone controls (the touch halves and the joystick), made on first entry on a phone;
    // null elsewhere.
    JoystickInput* Joystick() const { return joystick_.Get(); }
    // Switches the phone controls on or off (popups over the run switch them off).
    void SetJoystickActive(bool value);
    void SetParts(UIStatusPanel* status, UIGameControlPanel* control, UIBossBattle* boss);

    // Entering the game flow, after the run has been set up (also after a restart): panels set
    // up, the world's music (boss stages get theirs from the boss opening), the stage banner.
    void StartInitialize();
    void SetActive(bool value);
    // A tester's switch: deals 999 damage to the ball, which always kills it. Nothing in the
    // game logic calls it; the debug overlay's F6 key does.
    void KillSwitch();
    static constexpr int KillSwitchDamage = PlayerDebugKeys::KillSwitchDamage;

    // The panels of the interface root's game part, or null outside it.
    static UIStatusPanel* CurrentStatus();
    static UIGameControlPanel* CurrentControl();
    static UIBossBattle* CurrentBoss();
    static RegenerationCounter* CurrentCounter();
    static void SetCurrentJoystickActive(bool value);
    // The in-game joystick of the current interface (null when there is none).
    static JoystickInput* CurrentJoystick();

    // Authored values: child paths "start", "status", "control", "boss", "counter".
    void Load(JsonReader& in) override;

private:
    void Resolve() const;
    std::string startPath_, statusPath_, controlPath_, bossPath_, counterPath_;
    mutable bool resolved_ = false;
    mutable Ref<UIGameStartPanel> startPanel_;
    mutable Ref<UIStatusPanel> statusPanel_;
    mutable Ref<UIGameControlPanel> controlPanel_;
    mutable Ref<UIBossBattle> bossPanel_;
    mutable Ref<RegenerationCounter> counter_;
    Ref<JoystickInput> joystick_;
};

}  // namespace hamroll
