#include "game/core/InitializeSettings.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace hamroll {

int InitializeSettings::ThresholdFor(float dpi, float centimetres) { return static_cast<int>(dpi * centimetres / 2.54f); }

int InitializeSettings::Initialize() {
    // A display that reports no density keeps the default: a threshold of 0 would turn every tap into a drag.
    if (Screen::dpi() > 0) Input::SetDragThreshold(ThresholdFor(Screen::dpi(), dragThresholdCM));
    return Input::dragThreshold();
}

int InitializeSettings::PixelDragThreshold() { return Input::dragThreshold(); }

void InitializeSettings::Load(JsonReader& in) { in.Read("dragThresholdCM", dragThresholdCM); }

}  // namespace hamroll
