/*
 * Forwards calls from the run to function pointers held in one static table, skipping those that
 * are null.
 */
#include "game/core/RunParts.h"

namespace hamroll {
namespace {
// Built on first use, so registering works however early it happens.
RunInterface::Hooks& TheHooks() {
    static RunInterface::Hooks hooks;
    return hooks;
}
template <class F, class... A> void Call(F* hook, A... args) {
    if (hook) hook(args...);
}
}  // namespace

// Replaces the whole table: a hook left null here goes silent even if an earlier registration had
// set it.
void RunInterface::Register(const Hooks& hooks) { TheHooks() = hooks; }

bool RunInterface::ControlPaused() { return TheHooks().controlPaused && TheHooks().controlPaused(); }
void RunInterface::ShowBossGauge() { Call(TheHooks().showBossGauge); }
void RunInterface::HideBossGauge() { Call(TheHooks().hideBossGauge); }
void RunInterface::RefreshCamera() { Call(TheHooks().refreshCamera); }
void RunInterface::FadeOut() { Call(TheHooks().fadeOut); }
void RunInterface::FadeIn() { Call(TheHooks().fadeIn); }
void RunInterface::ShowPartOf(SceneChanger::SceneFlow flow) { Call(TheHooks().showPartOf, flow); }
void RunInterface::RefreshStatus() { Call(TheHooks().refreshStatus); }
void RunInterface::ShowBonusTime(int seconds) { Call(TheHooks().showBonusTime, seconds); }
void RunInterface::ShowElapsedTime(int seconds) { Call(TheHooks().showElapsedTime, seconds); }

}  // namespace hamroll
