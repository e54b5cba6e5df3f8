#pragma once
// The game-services account: sign-in, the local user, achievements, a leaderboard and saved
// games. Every request answers through its callback on a later frame (ServiceCallbacks).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/SavedGameClient.h"

namespace hamroll {

enum class SignInStatus {
    Success,
    UiSignInRequired,
    DeveloperError,
    NetworkError,
    InternalError,
    Canceled,
    AlreadyInProgress,
    Failed,
    NotAuthenticated,
};

const char* SignInStatusName(SignInStatus status);

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    // Signs in to the service.
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes this client the platform the local user, achievements and leaderboard go through.
    virtual void Activate() = 0;

    // The local user: authenticating signs in when needed; the callback gets whether it worked.
    virtual bool IsLocalUserAuthenticated() const = 0;
    virtual void AuthenticateLocalUser(std::function<void(bool)> callback) = 0;
    virtual std::string LocalUserName() const = 0;

    // Achievements by the service's identifier; 100 percent unlocks. The callback may be empty.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;

    // Leaderboard scores; the callback gets whether the score was taken.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;

    virtual SavedGameClient& SavedGame() = 0;
};

}  // namespace hamroll
