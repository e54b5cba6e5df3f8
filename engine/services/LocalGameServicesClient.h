#pragma once
// A game-services account kept on this machine, for the desktop build and tests. It signs in
// a local player and answers every request on a later frame, as a networked client would.
// Its folder ("<persistent data folder>/cloud" unless given) holds:
//   account.json       {"displayName": "..."}: the player's name, editable by hand
//   achievements.json  {"unlocked": [ids]}
//   leaderboard.json   {"<leaderboard id>": best score}
//   saved/             the saved games (LocalSavedGameClient)
// A damaged account, achievements or leaderboard file is reported in one line, kept aside as
// "<name>.corrupt-<stamp>" and started afresh.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Json.h"
#include "engine/services/GameServicesClient.h"
#include "engine/services/LocalSavedGameClient.h"

namespace hamroll {

class LocalGameServicesClient : public GameServicesClient {
public:
    explicit LocalGameServicesClient(std::filesystem::path folder = {});

    void Authenticate(std::function<void(SignInStatus)> callback) override;
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    void Activate() override { activated_ = true; }

    bool IsLocalUserAuthenticated() const override { return userAuthenticated_; }
    void AuthenticateLocalUser(std::function<void(bool)> callback) override;
    std::string LocalUserName() const override { return userAuthenticated_ ? displayName_ : ""; }

    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    SavedGameClient& SavedGame() override { return savedGames_; }
    LocalSavedGameClient& LocalSavedGames() { return savedGames_; }

    std::filesystem::path Folder() const;
    bool IsSignedIn() const { return signedIn_; }
    bool IsActivated() const { return activated_; }
    bool IsDebugLogEnabled() const { return debugLog_; }
    std::set<std::string> UnlockedAchievements() const;
    std::optional<int64_t> BestScore(const std::string& leaderboardId) const;

    // Simulated answers: the status the next sign-ins report, and whether the player accepts
    // the local-user sign-in.
    void SetSignInResult(SignInStatus status) { signInResult_ = status; }
    void SetLocalUserAccepts(bool accepts) { userAccepts_ = accepts; }

    // The screens of ShowAchievementsUI and ShowLeaderboardUI: the game installs its own; with
    // none they print what they would show.
    enum class Board { Achievements, Leaderboard };
    void SetBoardScreen(std::function<void(Board)> show) { boardScreen_ = std::move(show); }

    // The text of one of the folder's files ("account.json", "achievements.json",
    // "leaderboard.json") read and checked; nullopt with the reason when it is not usable.
    static std::optional<Json> ParseStateFile(const std::string& name, const std::string& text, std::string* why);

private:
    void SignIn();
    std::optional<Json> ReadJsonFile(const char* name) const;
    bool WriteJsonFile(const char* name, const Json& value) const;

    std::filesystem::path folder_;
    LocalSavedGameClient savedGames_;
    SignInStatus signInResult_ = SignInStatus::Success;
    bool userAccepts_ = true;
    bool signedIn_ = false;
    bool userAuthenticated_ = false;
    bool activated_ = false;
    bool debugLog_ = false;
    std::string displayName_;
    std::function<void(Board)> boardScreen_;
};

}  // namespace hamroll
