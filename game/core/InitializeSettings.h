#pragma once
// Sets the UI's drag threshold to a physical distance so a tap is not taken for a drag on
// screens of any density. Triggered from authored data; no game code calls it.
#include "engine/core/Object.h"

namespace hamroll {

class InitializeSettings : public Component {
    HAMROLL_COMPONENT(InitializeSettings)
public:
    float dragThresholdCM = 0.5f;

    // Threshold = whole pixels in dragThresholdCM at the screen's dpi. Returns it.
    int Initialize();
    // Pixels a pointer must move before a press counts as a drag: the game's one threshold,
    // Input::dragThreshold (the camera fit sets the same value).
    static int PixelDragThreshold();
    static int ThresholdFor(float dpi, float centimetres);

    // Authored values: "dragThresholdCM".
    void Load(JsonReader& in) override;
};

}  // namespace hamroll
