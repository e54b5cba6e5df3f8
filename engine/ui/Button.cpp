#include "engine/ui/Button.h"

namespace hamroll {

void Button::OnSubmit() {
    // A copy: the action may replace the button's own action (a popup shown again).
    if (auto action = onClick) action();
}

}  // namespace hamroll
