#include "game/core/InitializeSettings.h"

#include "engine/render/Screen.h"

namespace hamroll {
namespace {
int& Threshold() {
    static int pixels = 10;  // the UI's usual default until Initialize runs
    return pixels;
}
}  // namespace

int InitializeSettings::ThresholdFor(float dpi, float centimetres) { return static_cast<int>(dpi * centimetres / 2.54f); }

int InitializeSettings::Initialize() {
    // A display that reports no density keeps the default: a threshold of 0 would turn every tap into a drag.
    if (Screen::dpi() > 0) Threshold() = ThresholdFor(Screen::dpi(), dragThresholdCM);
    return Threshold();
}

int InitializeSettings::PixelDragThreshold() { return Threshold(); }

void InitializeSettings::Load(JsonReader& in) { in.Read("dragThresholdCM", dragThresholdCM); }

}  // namespace hamroll
