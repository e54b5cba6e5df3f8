#pragma once
// A horizontal value slider (volumes). Dragging or pressing along it sets the value; with the
// focus on it, Left / Right step it by `step` (the arrows then do not move the focus sideways).
// Its `fill` child stretches from the left edge to the value, its `handle` child sits at it.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace hamroll {

class Slider : public Selectable {
    HAMROLL_COMPONENT(Slider)
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float step = 0.1f;
    std::string fill = "Fill", handle = "Handle";
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (rounded with wholeNumbers); `notify` runs onValueChanged on a change.
    void SetValue(float v, bool notify = true);
    // 0..1 along the slider.
    float normalizedValue() const;

    bool OnMove(int dx, int dy) override;
    void OnPointerDown(Vector2 point) override;
    void OnDrag(Vector2 point, Vector2 delta) override;
    void OnClick() override {}
    bool TakesDrag() const override { return true; }
    void Start() override;
    // Authored values: "min", "max", "value", "wholeNumbers", "step", "fill", "handle".
    void Load(JsonReader& in) override;

private:
    void SetFromPoint(Vector2 point);
    void Layout();
    float value_ = 0;
};

}  // namespace hamroll
