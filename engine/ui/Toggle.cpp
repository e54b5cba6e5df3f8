/*
 * Holds the on/off state and keeps the checkmark child's active state in step with it. SetIsOn
 * first turns off the siblings of the same group, then sets itself.
 */
#include "engine/ui/Toggle.h"

namespace hamroll {

void Toggle::ShowCheckmark() {
    if (Transform* t = transform().Find(checkmark)) t->gameObject().SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Siblings are passed false, so their calls do not search the group again; their callbacks run
    // before this one's.
    if (on && !group.empty())
        if (Transform* parent = transform().parent())
            for (Transform* sibling : parent->children())
                if (auto* other = sibling->gameObject().GetComponent<Toggle>(); other && other != this && other->group == group)
                    other->SetIsOn(false, notify);
    bool changed = on != isOn_;
    isOn_ = on;
    ShowCheckmark();
    if (changed && notify && onValueChanged) onValueChanged(on);
}

void Toggle::OnSubmit() {
    if (!group.empty() && isOn_) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() { ShowCheckmark(); }

void Toggle::Load(JsonReader& in) {
    Selectable::Load(in);
    in.Read("isOn", isOn_);
    in.Read("checkmark", checkmark);
    in.Read("group", group);
}

}  // namespace hamroll
