/*
 * Registers the toolkit's component types with the ComponentRegistry in one call.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SlicedImage.h"
#include "engine/ui/Spinner.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"

namespace hamroll::ui {

// A toolkit component that templates should be able to name needs its line here. Selectable itself
// is not in the list, though widgets derived from it are; FocusScope, declared in Selectable.h,
// comes in through the widgets' headers.
void RegisterComponents() {
    ComponentRegistry::Register<SlicedImage>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<RichText>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<Dropdown>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<FocusScope>();
    ComponentRegistry::Register<UITween>();
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<TextFit>();
}

}  // namespace hamroll::ui
