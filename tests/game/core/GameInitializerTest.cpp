// Start-up sign-in: only on Android, through the game-services client, ending in the user
// name or "LOGIN FAILED".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/ServiceCallbacks.h"
#include "game/core/GameData.h"
#include "game/core/GameInitializer.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Gives each test a fresh local client and a GameData object. GameServices owns the client;
// client_ is a borrowed pointer for reading its state.
class GameInitializerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto client = std::make_unique<LocalGameServicesClient>();
        // Taken before the move below, which leaves the unique_ptr empty.
        client_ = client.get();
        GameServices::SetClient(std::move(client));
        GameObject::Create("GameData")->AddComponent<GameData>();
    }
    void TearDown() override {
        // The platform is set through a static call and outlives the fixture object, so it is put
        // back for the next test.
        Application::SetPlatform(RuntimePlatform::Desktop);
        RuntimeTest::TearDown();
        GameServices::SetClient(nullptr);
    }
    LocalGameServicesClient* client_ = nullptr;
};

TEST_F(GameInitializerTest, SignInOutcomes) {
    // status is the answer to the sign-in itself and userAccepts the answer of the user step after
    // it; activated is expected of both the client's activation and its debug log.
    struct Case {
        const char* what;
        RuntimePlatform platform;
        SignInStatus status;
        bool userAccepts;
        std::string userName;
        bool activated;
    };
    // A refusal comes after activation and leaves the failure text, while a cancelled sign-in
    // leaves the name empty and the client inactive. The desktop row would succeed on both
    // answers, so only the platform holds it back.
    const Case cases[] = {
        {"android, signed in", RuntimePlatform::Android, SignInStatus::Success, true, "Player", true},
        {"android, user refused", RuntimePlatform::Android, SignInStatus::Success, false, "LOGIN FAILED", true},
        {"android, sign-in cancelled", RuntimePlatform::Android, SignInStatus::Canceled, true, "", false},
        {"desktop: no sign-in at start", RuntimePlatform::Desktop, SignInStatus::Success, true, "", false},
    };
    for (const Case& c : cases) {
        // Clears the objects of SetUp or of the previous row, so each row has one GameData and one
        // initializer.
        Runtime::Reset();
        auto client = std::make_unique<LocalGameServicesClient>();
        client->SetSignInResult(c.status);
        client->SetLocalUserAccepts(c.userAccepts);
        // The client from SetUp is about to be replaced, so the borrowed pointer has to follow the
        // new one.
        client_ = client.get();
        GameServices::SetClient(std::move(client));
        // Platform and client answers must be in place before GameInitializer is added, because
        // its start-up depends on them.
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
    // Starts from a value other than 60, so the check shows that adding the component sets the
    // rate, before any frame has run.
    Application::SetTargetFrameRate(30);
    GameInitializer* first = GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    GameInitializer* second = GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    // The duplicate is gone after one frame and the first instance survives, so second must not be
    // dereferenced from here on.
    Runtime::Step();
    EXPECT_EQ(GameInitializer::singleton(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameInitializer>().size(), 1u);
    (void)second;
    Runtime::Reset();
    EXPECT_EQ(GameInitializer::singleton(), nullptr);
}

TEST_F(GameInitializerTest, LocalAccountKeepsAchievementsAndBestScores) {
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    client_->ReportProgress("first_travel", 100, record);  // not signed in yet
    // A null callback is accepted, and the reports that follow count as signed in although no
    // pending callback has run yet.
    client_->AuthenticateLocalUser(nullptr);
    client_->ReportProgress("first_travel", 100, record);
    client_->ReportProgress("half_way", 50, record);        // progress below 100 unlocks nothing
    client_->ReportScore(1200, "adventure_level", record);
    // A lower score is still answered with true, but the best stays 1200.
    client_->ReportScore(900, "adventure_level", record);
    EXPECT_TRUE(answers.empty());  // answers come later, never inside the call
    ServiceCallbacks::RunPending();
    // Answers keep the order of the calls: the single false belongs to the report made before
    // sign-in.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true}));

    // A new client on the same folder (the next launch) sees the same account.
    LocalGameServicesClient nextLaunch;
    EXPECT_EQ(nextLaunch.UnlockedAchievements(), std::set<std::string>{"first_travel"});
    EXPECT_EQ(nextLaunch.BestScore("adventure_level"), 1200);
    // A board without a score gives no value, which differs from a score of 0.
    EXPECT_EQ(nextLaunch.BestScore("other"), std::nullopt);
}

// A damaged achievements or leaderboard file costs one log line: it is kept aside and the
// account starts that part afresh, so the next unlock or score is taken.
TEST_F(GameInitializerTest, DamagedLocalFilesAreKeptAsideAndStartedAfresh) {
    struct Case { const char* file; const char* text; };
    // The rows cover cut-off JSON, a wrong element type, a wrong top-level type, a score that is
    // not a number, and bytes that are not text.
    const Case cases[] = {
        {"achievements.json", "{\"unlocked\": [\"first_"},
        {"achievements.json", R"({"unlocked": [7]})"},
        {"achievements.json", "[]"},
        {"leaderboard.json", R"({"adventure_level": "lots"})"},
        {"leaderboard.json", "\xff\xfe"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::filesystem::path folder = dir / "cloud";
        LocalGameServicesClient client(folder);
        client.AuthenticateLocalUser(nullptr);
        std::filesystem::create_directories(folder);
        // Written once the client is signed in, so the reports below meet the damage. The
        // temporary stream closes at the end of the statement, which puts the text on disk first.
        std::ofstream(folder / c.file, std::ios::binary) << c.text;
        std::vector<std::string> errors;
        Log::SetSink([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        std::vector<bool> answers;
        client.ReportProgress("first_travel", 100, [&](bool ok) { answers.push_back(ok); });
        client.ReportScore(1200, "adventure_level", [&](bool ok) { answers.push_back(ok); });
        ServiceCallbacks::RunPending();
        // The sink refers to the local errors vector, so it is removed before that vector goes out
        // of scope.
        Log::SetSink(nullptr);
        EXPECT_EQ(answers, (std::vector<bool>{true, true})) << c.file << ": " << c.text;
        // Both files are used but only the damaged one may log; the assert also guards errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u) << c.file << ": " << c.text;
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_EQ(client.UnlockedAchievements(), std::set<std::string>{"first_travel"});
        EXPECT_EQ(client.BestScore("adventure_level"), 1200);
        // Counts the names that start with, for example, "achievements.json.corrupt-"; rfind from
        // position 0 acts as a prefix test and adds 1 for each match.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            kept += entry.path().filename().string().rfind(std::string(c.file) + ".corrupt-", 0) == 0;
        EXPECT_EQ(kept, 1) << c.file << ": the damaged file is kept";
    }
}

}  // namespace
}  // namespace hamroll
