/*
 * Works out how many window pixels one canvas unit takes and registers the canvas with the
 * RenderQueue while it is enabled. rect divides the window size by scaleFactor, so it gives the
 * visible area in canvas units.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"

namespace hamroll {

float Canvas::scaleFactor() const {
    // Without a usable reference resolution, one unit is one pixel, and the divisions below are
    // avoided.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    float byWidth = Screen::width() / referenceResolution_.x, byHeight = Screen::height() / referenceResolution_.y;
    switch (mode_) {
        // The smaller ratio keeps the whole reference area inside the window; Shrink's larger one
        // may push part of it outside.
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space makes "half way" mean the same for shrinking and growing windows.
    float logWidth = std::log2(byWidth), logHeight = std::log2(byHeight);
    // With ratios 2 and 0.5 and match_ 0.5, the logs 1 and -1 blend to 0 and give scale 1, where a
    // plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    return {0, 0, Screen::width() / s, Screen::height() / s};
}

void Canvas::OnEnable() { RenderQueue::Add(this, DrawKind::Canvas); }
void Canvas::OnDisable() { RenderQueue::Remove(this); }
// Also removed here, so the queue keeps no pointer to a destroyed canvas if OnDisable did not run.
Canvas::~Canvas() { RenderQueue::Remove(this); }

void Canvas::Load(JsonReader& in) {
    ReadVector2(in, "referenceResolution", referenceResolution_);
    std::string mode;
    if (in.Read("mode", mode) && !mode.empty()) {
        if (mode == "MatchWidthOrHeight") mode_ = ScreenMatchMode::MatchWidthOrHeight;
        else if (mode == "Expand") mode_ = ScreenMatchMode::Expand;
        else if (mode == "Shrink") mode_ = ScreenMatchMode::Shrink;
        else in.Fail("mode", "unknown screen match mode \"" + mode + "\"");
    }
    if (in.Read("match", match_)) match_ = Mathf::Clamp01(match_);
    in.Read("sortingOrder", sortingOrder_);
}

}  // namespace hamroll
