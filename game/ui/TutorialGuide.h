#pragma once
// The tutorial guide of the game scene. For now it keeps the key webs of the current map, so the
// guide can release them (TutorialKeyWeb::KeyRelease) once the player has read its text.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class TutorialKeyWeb;

class TutorialGuide : public Component {
    HAMROLL_COMPONENT(TutorialGuide)
public:
    // Forgets the webs of the map being left.
    void Flush() { webs_.clear(); }
    void RegistrateTutorialKey(TutorialKeyWeb* web);
    // Releases the key of every registered web.
    void ReleaseKeys();
    int RegisteredKeyCount() const { return static_cast<int>(webs_.size()); }

private:
    std::vector<Ref<TutorialKeyWeb>> webs_;
};

}  // namespace hamroll
