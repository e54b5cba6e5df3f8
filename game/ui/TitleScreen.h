#pragma once
// The title screen's part of the interface root. Its screen is authored in UI/Title; the
// behaviour (touch to start, the menu that follows) is the title's own.
#include "engine/core/Object.h"

namespace hamroll {

class TitleScreen : public Component {
    HAMROLL_COMPONENT(TitleScreen)
};

}  // namespace hamroll
