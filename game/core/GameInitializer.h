#pragma once
// Start-up of the process: the frame rate and the game-services sign-in. Lives on a persistent
// object; a second one destroys its object at creation.
#include "engine/core/Object.h"

namespace hamroll {

class GameInitializer : public Component {
    HAMROLL_COMPONENT(GameInitializer)
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* LoginFailedName = "LOGIN FAILED";

    // The single instance; null before the first wakes and after it is gone.
    static GameInitializer* singleton();

    // Sets 60 frames per second; the first instance signs in on Android (the only platform
    // whose services sign in at start) and survives scene changes.
    void Awake() override;
    void OnDestroy() override;

    // Signs in to the game services, then authenticates the local user; on success
    // GameData::UserName becomes the user's name, or "LOGIN FAILED" when refused. A sign-in
    // status other than success leaves it as it is.
    static void SignIn();
};

}  // namespace hamroll
