#pragma once
// The main-menu part of the interface root: on while the menu scene is shown. It holds the
// menu tutorial, which keeps popups from closing by the back key while it runs.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class UIMenuTutorial : public Component {
    HAMROLL_COMPONENT(UIMenuTutorial)
public:
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

private:
    bool active_ = false;
};

class MenuUIManager : public Component {
    HAMROLL_COMPONENT(MenuUIManager)
public:
    void SetActive(bool value) { gameObject().SetActive(value); }
    // Entering the menu flow.
    void StartInitialize() {}
    UIMenuTutorial* Tutorial() const { return tutorial_.Get(); }
    // Finds the menu tutorial below this part, or makes one when it is not authored.
    void Awake() override;

private:
    Ref<UIMenuTutorial> tutorial_;
};

}  // namespace hamroll
