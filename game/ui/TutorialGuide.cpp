#include "game/ui/TutorialGuide.h"

#include "game/objects/TutorialKeyWeb.h"

namespace hamroll {

void TutorialGuide::RegistrateTutorialKey(TutorialKeyWeb* web) {
    if (web) webs_.emplace_back(web);
}

void TutorialGuide::ReleaseKeys() {
    for (const Ref<TutorialKeyWeb>& web : webs_)
        if (TutorialKeyWeb* w = web.Get()) w->KeyRelease();
}

}  // namespace hamroll
