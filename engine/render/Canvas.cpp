#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"

namespace hamroll {

float Canvas::scaleFactor() const {
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    // Blending in log space makes "half way" mean the same for shrinking and growing windows.
    float logWidth = std::log2(Screen::width() / referenceResolution_.x);
    float logHeight = std::log2(Screen::height() / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    return {0, 0, Screen::width() / s, Screen::height() / s};
}

void Canvas::OnEnable() { RenderQueue::Add(this, DrawKind::Canvas); }
void Canvas::OnDisable() { RenderQueue::Remove(this); }
Canvas::~Canvas() { RenderQueue::Remove(this); }

void Canvas::Load(JsonReader& in) {
    ReadVector2(in, "referenceResolution", referenceResolution_);
    if (in.Read("match", match_)) match_ = Mathf::Clamp01(match_);
    in.Read("sortingOrder", sortingOrder_);
}

}  // namespace hamroll
