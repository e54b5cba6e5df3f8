#pragma once
// The tutorial guide of the game scene. For now it releases the key webs of the current map
// (TutorialKeyWeb::KeyRelease) once the player has read its text.
#include "engine/core/Object.h"

namespace hamroll {

class TutorialGuide : public Component {
    HAMROLL_COMPONENT(TutorialGuide)
public:
    // Releases the key of every web in the map.
    void ReleaseKeys();
    int RegisteredKeyCount() const;
};

}  // namespace hamroll
