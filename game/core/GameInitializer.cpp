/*
 * The one instance is kept in a function-local static reference that Awake fills and OnDestroy
 * empties. On Android, Awake also starts a chain of two callbacks, service sign-in and then
 * local-user authentication, and the second writes its result to GameData::UserName.
 */
#include "game/core/GameInitializer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "game/core/GameData.h"

namespace hamroll {
namespace {
Ref<GameInitializer>& TheSingleton() {
    static Ref<GameInitializer> instance;
    return instance;
}
}  // namespace

GameInitializer* GameInitializer::singleton() { return TheSingleton().Get(); }

void GameInitializer::Awake() {
    Application::SetTargetFrameRate(TargetFrameRate);
    if (singleton()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheSingleton() = this;
    if (Application::platform() == RuntimePlatform::Android) SignIn();
    GameObject::DontDestroyOnLoad(&gameObject());
}

void GameInitializer::OnDestroy() {
    // Only the registered instance empties the reference, so the end of a duplicate leaves the
    // first one reachable.
    if (singleton() == this) TheSingleton().Reset();
}

void GameInitializer::SignIn() {
    GameServices::Client().Authenticate([](SignInStatus status) {
        if (status != SignInStatus::Success) {
            Log::Info("game services: sign-in ended with ", SignInStatusName(status));
            return;
        }
        GameServicesClient& client = GameServices::Client();
        client.SetDebugLogEnabled(true);
        client.Activate();
        if (client.IsLocalUserAuthenticated()) return;
        client.AuthenticateLocalUser([](bool ok) {
            // GameData is looked up when the answer arrives; if there is none by then, the name is
            // dropped.
            if (GameData* data = GameData::Instance())
                data->UserName = ok ? GameServices::Client().LocalUserName() : LoginFailedName;
        });
    });
}

}  // namespace hamroll
