#pragma once
// Registers the stage-object kinds with the template loader, so object templates can name them:
// Key, ColorKey, KeyEffect, Door, Portal, TutorialKeyWeb, ColorBlock, ColorBlockSwitch.
// Safe to call more than once.
namespace hamroll::ObjectComponents {
void Register();
}  // namespace hamroll::ObjectComponents
