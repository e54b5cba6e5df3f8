#pragma once
// Registers the components of this folder with the template system, so templates can name
// them: TableManager, FontLibrary, TextLocalizer, FontChanger. Safe to call more than once.
namespace hamroll {

void RegisterDataComponents();

}  // namespace hamroll
