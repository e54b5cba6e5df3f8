/*
 * Keeps three function pointers in one function-local static, created on first use, so a hook can
 * be set at any point of start-up. The setters store a pointer and the calls test it before
 * running it.
 */
#include "game/player/PlayerFeedback.h"

namespace hamroll {
namespace {
struct Hooks {
    PlayerFeedback::Hook damageFlash = nullptr;
    PlayerFeedback::Hook gameOver = nullptr;
    PlayerFeedback::Answer killSwitch = nullptr;
};
Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

void PlayerFeedback::SetDamageFlash(Hook hook) { TheHooks().damageFlash = hook; }
void PlayerFeedback::SetGameOver(Hook hook) { TheHooks().gameOver = hook; }
void PlayerFeedback::SetKillSwitch(Answer answer) { TheHooks().killSwitch = answer; }

void PlayerFeedback::DamageFlash() {
    if (TheHooks().damageFlash) TheHooks().damageFlash();
}
void PlayerFeedback::GameOver() {
    if (TheHooks().gameOver) TheHooks().gameOver();
}
// The && turns a missing answer into false, which tells the caller nothing was handled.
bool PlayerFeedback::KillSwitch() { return TheHooks().killSwitch && TheHooks().killSwitch(); }

}  // namespace hamroll
