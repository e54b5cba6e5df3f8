#pragma once
// What the ball asks of the interface above it: the red flash of a hit, the control panel's
// game-over step and the developer kill switch. The interface registers each hook once
// (GlobalUIManager the flash, GameUIManager the others); a hook nobody registered does nothing,
// and an unanswered kill switch is left to the ball itself.
namespace hamroll {

class PlayerFeedback {
public:
    using Hook = void (*)();
    using Answer = bool (*)();  // true: it was handled

    static void SetDamageFlash(Hook hook);
    static void SetGameOver(Hook hook);
    static void SetKillSwitch(Answer answer);

    static void DamageFlash();
    static void GameOver();
    static bool KillSwitch();
};

}  // namespace hamroll
