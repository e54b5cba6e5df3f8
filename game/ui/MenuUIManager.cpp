#include "game/ui/MenuUIManager.h"

namespace hamroll {

void MenuUIManager::Awake() {
    tutorial_ = gameObject().GetComponentInChildren<UIMenuTutorial>(true);
    if (!tutorial_) tutorial_ = GameObject::Create("MenuTutorial", &transform())->AddComponent<UIMenuTutorial>();
}

}  // namespace hamroll
