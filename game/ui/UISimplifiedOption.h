#pragma once
// The in-game options popup, opened from the pause popup: the volumes, the move type, reduced
// flashing and the key bindings (the parts of UIOptionPanel). Closing it applies the move type
// to the in-game joystick at once and writes the option file.
#include "game/ui/UIOptionPanel.h"

namespace hamroll {

class UISimplifiedOption : public UIOptionPanel {
    HAMROLL_COMPONENT(UISimplifiedOption)
public:
    static constexpr const char* TemplateName = "UISimplifiedOption";

    void OnShow() override;
    void OnHide() override;
};

}  // namespace hamroll
