#pragma once
// A popup window with no behaviour of its own: base show, hide and back handling. Its
// `closeButton` child (a path below it; optional) hides it.
#include <string>

#include "game/ui/UIPopupBase.h"

namespace hamroll {

class UIMessagePopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIMessagePopup)
public:
    std::string closeButton = "Window/Close";
    void Awake() override;
    // Authored values: "closeButton" and those of the base.
    void Load(JsonReader& in) override;
};

}  // namespace hamroll
