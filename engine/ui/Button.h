#pragma once
// A press-and-release button: runs onClick on a click, Enter, Space or pad A.
#include <functional>

#include "engine/ui/Selectable.h"

namespace hamroll {

class Button : public Selectable {
    HAMROLL_COMPONENT(Button)
public:
    std::function<void()> onClick;
    void OnSubmit() override;
};

}  // namespace hamroll
