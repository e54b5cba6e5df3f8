#include "game/ui/UIStatusPanel.h"

namespace hamroll {

void UIStatusPanel::StartInitialize() {
    visible_ = true;
    Refresh();
}

}  // namespace hamroll
