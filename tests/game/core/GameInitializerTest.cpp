// Start-up sign-in: only on Android, through the game-services client, ending in the user
// name or "LOGIN FAILED".
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "game/core/GameData.h"
#include "game/core/GameInitializer.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

class GameInitializerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto client = std::make_unique<LocalGameServicesClient>();
        client_ = client.get();
        GameServices::SetClient(std::move(client));
        GameObject::Create("GameData")->AddComponent<GameData>();
    }
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::Desktop);
        RuntimeTest::TearDown();
        GameServices::SetClient(nullptr);
    }
    LocalGameServicesClient* client_ = nullptr;
};

TEST_F(GameInitializerTest, SignInOutcomes) {
    struct Case {
        const char* what;
        RuntimePlatform platform;
        SignInStatus status;
        bool userAccepts;
        std::string userName;
        bool activated;
    };
    const Case cases[] = {
        {"android, signed in", RuntimePlatform::Android, SignInStatus::Success, true, "Player", true},
        {"android, user refused", RuntimePlatform::Android, SignInStatus::Success, false, "LOGIN FAILED", true},
        {"android, sign-in cancelled", RuntimePlatform::Android, SignInStatus::Canceled, true, "", false},
        {"desktop: no sign-in at start", RuntimePlatform::Desktop, SignInStatus::Success, true, "", false},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        auto client = std::make_unique<LocalGameServicesClient>();
        client->SetSignInResult(c.status);
        client->SetLocalUserAccepts(c.userAccepts);
        client_ = client.get();
        GameServices::SetClient(std::move(client));
        Application::SetPlatform(c.platform);
        GameData* game = GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
        EXPECT_EQ(game->UserName, "") << c.what;  // the answer comes on a later frame
        Runtime::Steps(3);
        EXPECT_EQ(game->UserName, c.userName) << c.what;
        EXPECT_EQ(client_->IsActivated(), c.activated) << c.what;
        EXPECT_EQ(client_->IsDebugLogEnabled(), c.activated) << c.what;
        EXPECT_EQ(client_->IsLocalUserAuthenticated(), c.userName == "Player") << c.what;
    }
}

TEST_F(GameInitializerTest, FrameRateAndSingleInstance) {
    Application::SetTargetFrameRate(30);
    GameInitializer* first = GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    GameInitializer* second = GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    Runtime::Step();
    EXPECT_EQ(GameInitializer::singleton(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameInitializer>().size(), 1u);
    (void)second;
    Runtime::Reset();
    EXPECT_EQ(GameInitializer::singleton(), nullptr);
}

}  // namespace
}  // namespace hamroll
