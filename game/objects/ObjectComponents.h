#pragma once
// Registers the stage-object kinds (ObjectKinds.h) with the template loader, so object templates
// can name them, and their flag layouts. Safe to call more than once.
namespace hamroll::ObjectComponents {
void Register();
}  // namespace hamroll::ObjectComponents
