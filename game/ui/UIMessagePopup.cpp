/*
 * Reads the path of a close button and, in Awake, makes that Button hide the popup when pressed;
 * Load therefore has to run first.
 */
#include "game/ui/UIMessagePopup.h"

#include "engine/ui/Button.h"

namespace hamroll {

void UIMessagePopup::Awake() {
    if (Transform* t = transform().Find(closeButton))
        if (auto* b = t->gameObject().GetComponent<Button>()) b->onClick = [this] { Hide(); };
}

void UIMessagePopup::Load(JsonReader& in) {
    UIPopupBase::Load(in);
    in.Read("closeButton", closeButton);
}

}  // namespace hamroll
