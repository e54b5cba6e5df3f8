#include "game/ui/TutorialGuide.h"

#include "game/core/StageObjects.h"
#include "game/objects/TutorialKeyWeb.h"

namespace hamroll {

void TutorialGuide::ReleaseKeys() {
    for (TutorialKeyWeb* web : StageObjects::All<TutorialKeyWeb>()) web->KeyRelease();
}

int TutorialGuide::RegisteredKeyCount() const { return static_cast<int>(StageObjects::All<TutorialKeyWeb>().size()); }

}  // namespace hamroll
