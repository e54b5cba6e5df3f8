#pragma once
// An on/off switch. Its `checkmark` child (a path below it) is shown while on. Toggles that
// share a `group` name under the same parent act as radio buttons: turning one on turns the
// others off, and the one that is on does not turn off by a press.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace hamroll {

class Toggle : public Selectable {
    HAMROLL_COMPONENT(Toggle)
public:
    std::string checkmark = "Checkmark";
    std::string group;
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; `notify` runs onValueChanged when it changed.
    void SetIsOn(bool on, bool notify = true);

    void OnSubmit() override;
    void Start() override;
    // Authored values: "isOn", "checkmark", "group" and those of Selectable.
    void Load(JsonReader& in) override;

private:
    void ShowCheckmark();
    bool isOn_ = false;
};

}  // namespace hamroll
