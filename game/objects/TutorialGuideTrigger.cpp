#include "game/objects/TutorialGuideTrigger.h"

#include "game/core/GameCtrl.h"

namespace hamroll {

// Start, not Awake: the map's flag text is applied between the two.
void TutorialGuideTrigger::Start() {
    if (GameCtrl* ctrl = GameCtrl::Current()) ctrl->ShowTutorial(def_.tutorialIndex);
}

}  // namespace hamroll
