/*
 * Turns presses, drags and arrow steps into a value and shows it by moving the anchors of two
 * children. All three go through SetValue, which limits the value, runs Layout and then reports a
 * change. Load writes the value directly, so Start runs Layout once for the authored one.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/render/RectTransform.h"

namespace hamroll {

void Slider::SetValue(float v, bool notify) {
    // Sorted for the clamp, as minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : v > hi ? hi : v;
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    Layout();
    if (changed && notify && onValueChanged) onValueChanged(v);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

bool Slider::OnMove(int dx, int) {
    if (dx == 0) return false;
    // With whole numbers a step of 0.1 rounds to 0 and would not move the value, so it is at least
    // 1.
    SetValue(value_ + dx * (wholeNumbers ? std::max(1.0f, std::round(step)) : step));
    return true;
}

void Slider::SetFromPoint(Vector2 point) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // The point on the track as laid out, wherever a scale or turn draws the track.
    Vector2 p;
    if (r.width <= 0 || !rt->DrawnTransform().UnmapPoint(point, p)) return;
    float t = (p.x - r.x) / r.width;
    // With limits 10 and 20, a point a quarter along passes on 12.5; beyond the ends t is held at
    // 0 or 1.
    SetValue(minValue + (maxValue - minValue) * (t < 0 ? 0 : t > 1 ? 1 : t));
}

void Slider::OnPointerDown(Vector2 point) { SetFromPoint(point); }
void Slider::OnDrag(Vector2 point, Vector2) { SetFromPoint(point); }

void Slider::Layout() {
    float t = normalizedValue();
    if (Transform* f = transform().Find(fill))
        if (auto* rt = f->gameObject().GetComponent<RectTransform>()) rt->SetAnchors({0, 0}, {t, 1});
    if (Transform* h = transform().Find(handle))
        if (auto* rt = h->gameObject().GetComponent<RectTransform>()) rt->SetAnchors({t, 0.5f});
}

void Slider::Start() { Layout(); }

void Slider::Load(JsonReader& in) {
    Selectable::Load(in);
    in.Read("min", minValue);
    in.Read("max", maxValue);
    in.Read("value", value_);
    in.Read("wholeNumbers", wholeNumbers);
    in.Read("step", step);
    in.Read("fill", fill);
    in.Read("handle", handle);
}

}  // namespace hamroll
