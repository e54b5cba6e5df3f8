#pragma once
// A drop-down list (the language choice): shows the chosen option on its `label` child; a
// press opens the list of options over everything on its canvas, the chosen one focused.
// Choosing one sets the value and closes the list; a press outside it closes it unchanged.
// The list borrows the drop-down's own panel picture and the label's font.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace hamroll {

class Dropdown : public Selectable {
    HAMROLL_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    std::string label = "Label";
    float itemHeight = 110;
    std::function<void(int)> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; `notify` runs onValueChanged on a change.
    void SetValue(int v, bool notify = true);
    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();

    void OnSubmit() override;
    void Start() override;
    void OnDisable() override;
    // Authored values: "options" (texts), "value", "label", "itemHeight".
    void Load(JsonReader& in) override;

private:
    void ShowLabel();
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace hamroll
